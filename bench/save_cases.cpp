// Save: one saveGameData() as the game makes it (a temporary file written and flushed to the
// disk, renamed over the old one, the folder flushed), against writing the same bytes over a
// file and flushing it once. The save files lie in the system's temporary folder, on the same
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

void save(benchmark::State& state) {
  HeadlessGame game;
  game.rig().boot();
  game.rig().goTo("wh_townsquare1");
  const std::string bytes = fileText(game.rig().documents() / "gamedata.txt");
  TempFolder bare("save");
  const auto barePath = bare.path() / "gamedata.txt";
  paired(
      state,
      [&] {
        return seconds([] {
          if (!saveGameData()) throw std::runtime_error("saveGameData failed");
        });
      },
      [&] { return seconds([&] { writeAndFlush(barePath, bytes); }); });
}

}  // namespace

void registerSaveCases() {
  const std::string name = "save/saveGameData";
  addCase(name, save,
          {row(name, "one saveGameData with its fsync", "the same bytes written over a file and fsynced once",
               Unit::Seconds, Budget::underMs(2))})
      ->Iterations(200);
}

}  // namespace wh::bench
