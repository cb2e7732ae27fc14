/*
 * Registers scene factories, keying the pages through pageScene(), which page turns also use to
 * name their destination.
 */
#include "satchel/journal/journal_scenes.h"

#include <memory>

#include "satchel/journal/journal_page.h"
#include "satchel/journal/notepad.h"
#include "shell/globals.h"
#include "shell/scene.h"

namespace wh {

void registerJournalScenes() {
  for (int n = 1; n <= kJournalPages; ++n) {
    const std::string id = journal::pageId(n);
    // Captures id by copy, since the loop's string dies with each pass; n = 8 registers
    // "journal_page8", building JournalPage("page8").
    scenes().add(journal::pageScene(id), [id] { return std::make_unique<journal::JournalPage>(id); });
  }
  scenes().add(journal::kNotepadScene, [] { return std::make_unique<journal::Notepad>(); });
}

}  // namespace wh
