#pragma once
// Command-line options as a table. Each row names an option, says whether it takes a value
// and applies it; every part of the program that has options adds its rows, and one parser
// reads the command line against all of them.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// An unknown option, a missing value or a malformed one; the message names the option.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Option {
  std::string_view name;   // "--insets"
  std::string_view value;  // the value as the usage shows it ("L,T,R,B"); empty for a flag
  std::string_view help;   // one line for the usage
  // Takes the value (empty for a flag); throws OptionError saying what a good value looks like.
  std::function<void(std::string_view value)> apply;
};

// Applies the options in order; a later repeat of an option wins. Throws OptionError.
void parseOptions(std::span<const std::string_view> args, std::span<const Option> table);
// The same for main()'s arguments, skipping the program's name.
void parseOptions(int argc, const char* const* argv, std::span<const Option> table);

// One line per option: "  --insets L,T,R,B  safe-area insets in pixels".
std::string optionUsage(std::span<const Option> table);

}  // namespace eng
