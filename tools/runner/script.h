#pragma once
// Scripts of scripted runs: one command per line. A script is read and checked as a whole before
// the game starts, so a malformed one never runs halfway. README.md beside this file describes
// the language.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wh::runner {

struct CommandSpec;

struct Command {
  int line = 0;                      // 1-based line of the script
  const CommandSpec* spec = nullptr;
  std::vector<std::string> args;     // the words after the command's name
};

struct Script {
  std::string file;  // as it was named, for the messages
  std::vector<Command> commands;
};

// A malformed script or one that cannot be read. The message holds one "FILE:LINE: ..." line
// per malformed line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of a line: runs of characters other than blanks and tabs, or text in double quotes,
// which may hold blanks or be empty. Nothing (with the reason in `why`) when a quote is not
// closed or stands inside a word.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& why);

// Throws ScriptError naming every malformed line.
Script parseScript(std::string_view text, const std::string& file);
Script loadScript(const std::filesystem::path& path);

}  // namespace wh::runner
