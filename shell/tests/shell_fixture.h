#pragma once
// A fresh shell state over an empty documents folder, with small stand-in text tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <sstream>

#include "engine/headless/headless.h"
#include "shell/globals.h"
#include "shell/savefiles.h"

namespace wh::test {

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process, so parallel runs never share save files. A parameterized
    // test's names hold slashes ("Screens/HudStates", "Step/0"): they become part of the folder's
    // own name, so that removing it leaves no parent folder behind.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "wh_shell_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    setDocumentsDirectory(dir_.string());
    setSceneValidator(nullptr);
    setForeignItemLookup(nullptr);
    setPreferredLanguage(nullptr);
    setHintCountdownStarter(nullptr);
    setHintTableLoader(nullptr);
    initGlobals();
    useTables();
  }

  // 89 item names as "item N", with the markers of a few real rows; 59 open hints.
  static void useTables() {
    invnames.clear();
    for (int i = 1; i <= 89; ++i) invnames.push_back("item " + std::to_string(i));
    invnames[0] = "blank journal";
    invnames[32] = "engine diagram *5*";
    invnames[65] = "onion rings 1";
    invnames[70] = "onion rings 2";
    invnames[86] = "gravestone rubbing *23$*";
    hintstext.assign(59, HintRow{0, "goal ### solution"});
    removedHints.assign(59, 1);
  }

  void TearDown() override { finishSaves(); }

  // The folder goes with the test, whichever TearDown a derived fixture runs; the saves
  // are on the disk first, so no writer is left holding it.
  ~ShellFixture() override {
    finishSaves();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // The files as the game left them: the saves it asked for are on the disk first.
  std::string file(const std::string& name) const {
    waitForSaves();
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void put(const std::string& name, const std::string& content) const {
    waitForSaves();
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  bool exists(const std::string& name) const {
    waitForSaves();
    return std::filesystem::exists(dir_ / name);
  }

  // Loads everything in the start-up order.
  void boot() {
    initGlobals();
    loadUserSettings();
    useTables();
    loadProgress();
  }

  eng::Headless headless_;
  std::filesystem::path dir_;
};

}  // namespace wh::test
