/*
 * Matches command-line arguments against a table of options and lays out that table as help text.
 * Arguments are handled left to right and each option is applied at once, so those before a bad
 * argument have already taken effect when OptionError is thrown.
 */
#include "engine/platform/options.h"

#include <algorithm>
#include <vector>

namespace eng {

void parseOptions(std::span<const std::string_view> args, std::span<const Option> table) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    auto option =
        std::find_if(table.begin(), table.end(), [&](const Option& o) { return o.name == arg; });
    if (option == table.end()) {
      throw OptionError("unknown option \"" + std::string(arg) + "\"");
    }
    std::string_view value;
    // A non-empty value text marks an option that takes an argument. The next argument is consumed
    // as it stands, even if it looks like an option.
    if (!option->value.empty()) {
      if (i + 1 == args.size()) {
        throw OptionError(std::string(arg) + " needs a value: " + std::string(option->value));
      }
      value = args[++i];
    }
    try {
      option->apply(value);
    } catch (const OptionError& e) {
      // Rethrown with the option and its value in front, so apply need only say what was wrong.
      throw OptionError(std::string(arg) + " \"" + std::string(value) + "\": " + e.what());
    }
  }
}

void parseOptions(int argc, const char* const* argv, std::span<const Option> table) {
  std::vector<std::string_view> args;
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  parseOptions(args, table);
}

std::string optionUsage(std::span<const Option> table) {
  std::vector<std::string> lefts;
  std::size_t width = 0;
  for (const Option& o : table) {
    lefts.push_back(std::string(o.name) + (o.value.empty() ? "" : " ") + std::string(o.value));
    width = std::max(width, lefts.back().size());
  }
  std::string text;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Pads to the widest left column plus two: with width 8, "-a" gets 8 spaces.
    text += "  " + lefts[i] + std::string(width - lefts[i].size() + 2, ' ') +
            std::string(table[i].help) + "\n";
  }
  return text;
}

}  // namespace eng
