#pragma once
// The commands of the script language, as one table: each command's name, the arguments it
// takes (with the check that a script's word must pass) and what it does.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wh::runner {

class Runner;

// A line that did not hold: what it expected and what the game showed instead.
struct Failure {
  std::string expected, got;
};

struct Param {
  std::string_view name;     // as the usage shows it: "MS"
  std::string_view meaning;  // for the message when a word does not pass: "a whole number of milliseconds"
  bool (*valid)(std::string_view word);
};

using Args = std::vector<std::string>;

struct CommandSpec {
  std::string_view name;          // one or two words: "wait", "expect scene"
  std::vector<Param> params;      // the arguments every use gives
  std::optional<Param> repeated;  // further arguments of one kind, any number of them
  // Runs the command; throws Failure when it does not hold.
  void (*run)(Runner& runner, const Args& args);
};

const std::vector<CommandSpec>& commandTable();
// The command the first words of a line name (two-word names first), or null.
const CommandSpec* findCommand(const std::vector<std::string>& words);
// "wait MS", "expect inventory ROW ...".
std::string usage(const CommandSpec& spec);
// Whether some command's name starts with this word ("expect", "set").
bool isCommandGroup(std::string_view word);

}  // namespace wh::runner
