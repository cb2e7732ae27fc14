#pragma once
namespace wh {

// Adds the journal's ten page scenes and the notepad drawing page to the game's scene table.
void registerJournalScenes();

}  // namespace wh
