#pragma once
// The documents folder: where it is, and the few file operations the save files need.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The XDG data folder plus "wrenhollow": $XDG_DATA_HOME when it is set, non-empty and
// absolute (a relative one is ignored, as the XDG rules say), else `home`/.local/share.
// Pass nullptr for an unset variable. Empty when neither gives an absolute folder.
std::filesystem::path xdgDocumentsFolder(const char* xdgDataHome, const char* home);

// The user's home: $HOME when set and non-empty, else the password database's entry.
std::filesystem::path homeFolder();

// Creates `folder` and any missing parents with mode 0700; true when it exists afterwards.
bool makePrivateFolder(const std::filesystem::path& folder);

class Documents {
 public:
  explicit Documents(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& folder() const { return folder_; }

  // The path of file `name` in the folder; nothing unless `name` is a plain file name (not
  // empty or ".", no "/" or "\", no "..", no NUL), so that a name read from a file cannot
  // reach outside the folder.
  std::optional<std::filesystem::path> pathOf(std::string_view name) const;

  // The file's lines without their newlines: "a\nb" and "a\nb\n" both give {"a", "b"}.
  // Nothing when the name is not valid or the file cannot be read.
  std::optional<std::vector<std::string>> readLines(std::string_view name) const;

  // Replaces the file's whole contents so that a crash or a full disk at any moment leaves
  // either the old file or the new one: the text goes to a temporary file in the folder,
  // which is flushed to the disk and renamed over the old one. False when anything failed;
  // the old file is then untouched and no temporary file is left.
  bool writeAtomically(std::string_view name, std::string_view contents) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace eng
