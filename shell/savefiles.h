#pragma once
// The eight save files in the documents folder. Every change of progress is written at once,
// each file whole: the new content goes to a temporary file beside it, which is flushed, synced
// and renamed over the old one, so a crash leaves either the old file or the new one. While the
// game runs the writes are made on a thread of their own (saveInBackground), so that no frame
// waits on the disk.
//
// Loading treats the files as outside input: a missing or damaged value takes its default and
// nothing else of the file is lost; list entries that can't be valid are dropped.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

// Where the files live; set once at start-up. The writes still waiting for the old folder are
// made first.
void setDocumentsDirectory(std::string dir);

// From now on a save takes its file's content and returns; the writer's thread puts the files on
// the disk in the order they were saved, within moments (a file saved again before its turn is
// written once, with the newer content). A failed write is still reported on stderr, as below.
// Reading a save file first waits for the writes asked for, so it reads what was saved last.
void saveInBackground();
// Waits until every save asked for is on the disk.
void waitForSaves();
// Waits for the saves; whether the last write of file `name` went well (or none has failed).
bool lastSaveWentWell(std::string_view name);
// Waits for the saves, then writes at once again (the game calls it before it ends).
void finishSaves();
const std::string& documentsDirectory();

// Checks that a continue scene from the settings names a scene module; set by the start-up
// once the scene table exists (until then any plain module-like name passes).
void setSceneValidator(std::function<bool(std::string_view)> isScene);
// Finds the row of an item name in some other language's item names (an inventory written just
// before a language switch was saved); set by the start-up.
void setForeignItemLookup(std::function<std::optional<int>(std::string_view)> rowOf);
// The language the platform prefers ("de", "pt", "zh"), asked for at the first start.
void setPreferredLanguage(std::function<std::string()> preferred);

bool saveUserSettings();
void loadUserSettings();
bool saveGameData();
void loadGameData();
bool saveInventory();
void loadInventory();
bool saveUnlockedJournalPages();
void loadUnlockedJournalPages();
bool saveUnlockedMapLocations();
void loadUnlockedMapLocations();
bool saveRemovedHints();
void loadRemovedHints();
bool saveHintTimeRemaining();
void loadHintTimeRemaining();
bool saveCurrentHint();
void loadCurrentHint();

// Every file after the settings, in the start-up order; the item names and the hint table of
// the language must be loaded first.
void loadProgress();

void saveMapLocation(int n);
void resetGame();

// Called when a loaded hint countdown is still running (the heads-up display starts it).
void setHintCountdownStarter(std::function<void()> start);
// Loads the hint table of the current language again (resetGame needs it).
void setHintTableLoader(std::function<void()> load);

// The first-start language pick: "zh" anywhere counts as zh_Hans, else only an exact code.
std::string pickLanguage(std::string_view preferred);

// The drawing that the notepad page keeps beside the save files.
inline constexpr const char* kNotepadDrawingFile = "notepad_page1.png";

// Removes the temporary files that saves cut short by a kill left in the documents folder
// (".NAME.XXXXXX" beside one of the game's own files), and nothing else. Start-up calls it.
int removeLeftoverTemporaries();

// A file of the documents folder that cannot be what it should be (`why` says how) is left
// alone, and a line on stderr says so.
void reportDamagedFile(std::string_view name, std::string_view why);

// Saving is silent on screen, but a failure is worth a line on stderr for whoever wonders why
// progress did not last: one line when a file's saves start failing (or fail for a new reason),
// one when it is saved again. `error` is the errno of the failure, 0 for a save that went well.
void reportSave(std::string_view name, int error);

// Whole-file helpers over the documents folder. The name must be a plain file name. A write
// reports its failure (above); a file that could not be read at start-up is not written. The
// write's result is whether the file was written, or, saving in the background, whether it was
// taken for writing.
bool writeDocumentFile(std::string_view name, const std::string& content);
std::optional<std::vector<std::string>> readDocumentLines(std::string_view name);

}  // namespace wh
