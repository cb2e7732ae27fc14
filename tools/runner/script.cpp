/*
 * Reads a script into commands that are ready to run. parseScript goes through the text line by
 * line: splitWords cuts a line into words, findCommand picks the table row, and checkArgs tests
 * the remaining words against it. Errors are gathered over the whole text and thrown together, so
 * a Script that is returned holds only commands whose arguments passed.
 */
#include "tools/runner/script.h"

#include <fstream>
#include <sstream>

#include "tools/runner/commands.h"

namespace wh::runner {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Why the words after the command's name do not fit it; empty when they do.
std::string checkArgs(const CommandSpec& spec, const std::vector<std::string>& args) {
  const size_t fixed = spec.params.size();
  if (args.size() < fixed || (!spec.repeated && args.size() > fixed))
    return "expected " + usage(spec) + ", got " + std::to_string(args.size()) + " argument" +
           (args.size() == 1 ? "" : "s");
  for (size_t i = 0; i < args.size(); ++i) {
    // The count check above lets an index reach `fixed` only when `repeated` is set, so the
    // dereference holds. With one fixed parameter and three words, word 0 is tested against
    // params[0], words 1 and 2 against `repeated`.
    const Param& p = i < fixed ? spec.params[i] : *spec.repeated;
    if (!p.valid(args[i]))
      return usage(spec) + ": " + std::string(p.name) + " must be " + std::string(p.meaning) + ", got \"" + args[i] +
             "\"";
  }
  return {};
}

}  // namespace

// Splits at spaces and tabs; quotes keep blanks inside a word, and "" gives an empty word. The
// line `a "b c"` gives the words a and b c. There is no escape, so a word cannot contain a quote.
// On failure `why` is set and nullopt returned.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& why) {
  std::vector<std::string> words;
  size_t i = 0;
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) return words;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        why = "a quote is not closed";
        return std::nullopt;
      }
      if (close + 1 < line.size() && !isBlank(line[close + 1])) {
        why = "a closing quote must end its word";
        return std::nullopt;
      }
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const size_t start = i;
      while (i < line.size() && !isBlank(line[i])) {
        if (line[i] == '"') {
          why = "a quote stands inside a word";
          return std::nullopt;
        }
        ++i;
      }
      words.emplace_back(line.substr(start, i - start));
    }
  }
}

Script parseScript(std::string_view text, const std::string& file) {
  Script script{file, {}};
  std::string errors;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // For a last line without a newline this goes one past the size, which ends the loop.
    start = end + 1;
    ++number;
    // A carriage return is not a blank to splitWords and would otherwise stick to the last word of
    // a line with Windows endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    // Skipped lines are already counted, so the numbers in messages match the file. What passes
    // has at least one word, which the (*words)[0] below relies on.
    if (first == std::string_view::npos || line[first] == '#') continue;

    auto fail = [&](const std::string& why) {
      errors += file + ":" + std::to_string(number) + ": malformed line: " + why + "\n";
    };
    std::string why;
    auto words = splitWords(line, why);
    if (!words) {
      fail(why);
      continue;
    }
    const CommandSpec* spec = findCommand(*words);
    if (!spec) {
      // For a group such as "expect" the second word is the one that is wrong, so the message
      // shows both.
      const bool group = isCommandGroup((*words)[0]) && words->size() > 1;
      fail("unknown command \"" + (*words)[0] + (group ? " " + (*words)[1] : "") + "\"");
      continue;
    }
    // The name's own words are dropped from the arguments: two for "expect scene", one for "wait".
    const size_t nameWords = spec->name.find(' ') == std::string_view::npos ? 1 : 2;
    Command command{number, spec, std::vector<std::string>(words->begin() + long(nameWords), words->end())};
    if (const std::string bad = checkArgs(*spec, command.args); !bad.empty()) {
      fail(bad);
      continue;
    }
    script.commands.push_back(std::move(command));
  }
  if (!errors.empty()) throw ScriptError(errors);
  return script;
}

Script loadScript(const std::filesystem::path& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // The file type is checked as well, since opening a directory as a stream can succeed on Linux.
  if (!std::filesystem::is_regular_file(path, ec) || !in)
    throw ScriptError(path.string() + ": cannot read the script\n");
  std::ostringstream text;
  text << in.rdbuf();
  return parseScript(text.str(), path.string());
}

}  // namespace wh::runner
