// Save: one saveGameData() as the game makes it, on the game thread (handing the content to the
// writer) and until it is on the disk (a temporary file written and flushed to the disk, renamed
// over the old one, the folder flushed), against writing the same bytes over a file and flushing
// it once. The save files lie in the system's temporary folder, on the same
// disk as the documents folder here.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bench/cases.h"
#include "bench/harness.h"
#include "bench/measure.h"
#include "bench/table.h"
#include "shell/savefiles.h"

namespace wh::bench {

namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAndFlush(const std::filesystem::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) throw std::runtime_error("cannot write " + path.string());
}

// The game saves in the background: what a frame pays is handing the content over; the file is
// on the disk (written, flushed, renamed, the folder flushed) once the writer has had its turn.
void save(benchmark::State& state, bool untilOnDisk) {
  HeadlessGame game;
  game.rig().boot();
  game.rig().goTo("wh_townsquare1");
  waitForSaves();
  const std::string bytes = fileText(game.rig().documents() / "gamedata.txt");
  TempFolder bare("save");
  const auto barePath = bare.path() / "gamedata.txt";
  paired(
      state,
      [&] {
        const double s = seconds([&] {
          if (!saveGameData()) throw std::runtime_error("saveGameData failed");
          if (untilOnDisk && !lastSaveWentWell("gamedata.txt")) throw std::runtime_error("gamedata.txt not saved");
        });
        if (!untilOnDisk) waitForSaves();  // the next save starts from a writer at rest
        return s;
      },
      [&] { return seconds([&] { writeAndFlush(barePath, bytes); }); });
}

}  // namespace

void registerSaveCases() {
  const std::string name = "save/saveGameData";
  addCase(name, [](benchmark::State& s) { save(s, false); },
          {row(name, "one saveGameData on the game thread", "the same bytes written over a file and fsynced once",
               Unit::Seconds, Budget::underMs(2))})
      ->Iterations(200);
  const std::string onDisk = "save/saveGameData_on_disk";
  addCase(onDisk, [](benchmark::State& s) { save(s, true); },
          {row(onDisk, "one saveGameData until it is on the disk", "the same bytes written over a file and fsynced once",
               Unit::Seconds, Budget::underMs(50))})
      ->Iterations(200);
}

}  // namespace wh::bench
