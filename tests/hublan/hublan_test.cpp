// The main menu: the hand-over it writes, its checks, its lists and the programs it starts.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "hublan/hublan.h"
#include "tests/common/temp_dir.h"
#include "platform/headless/headless_platform.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

using qet_test::name_of;

class Hublan : public ::testing::Test {
 protected:
  void TearDown() override {
    // The program's log explains a failure better than the expectation alone.
    if (HasFailure() && p_)
      for (const auto& l : p_->log()) std::cerr << "  log: " << l << "\n";
  }

  static void put(const fs::path& name, const Bytes& b) { qet_test::put_file(name, b); }
  static Bytes get(const fs::path& name) { return qet_test::get_file(name); }
  static void put_map(const std::string& name, const std::string& title) {
    formats::MapData m;
    m.map_name = name_of<20>(title);
    m.maxx = 2;
    m.maxy = 2;
    m.hex.resize(4);
    put(name, formats::write_map(m));
  }
  static void put_game(const std::string& name, const std::string& title) {
    auto sg = formats::new_game();
    sg.game_name = name_of<20>(title);
    sg.map_file_name = name_of<13>("AB.MAP");
    put(name, formats::write_saved_game(sg, false));
  }

  // Runs hublan with its own arguments and a script; the exit status.
  int run(const std::vector<std::string>& args, const std::string& script = "") {
    plat::HeadlessConfig cfg;
    cfg.script_text = script;
    cfg.unstartable = unstartable_;
    p_ = std::make_unique<plat::HeadlessPlatform>(cfg);
    try {
      hublan::hublan_main(*p_, args);
    } catch (const plat::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }
  bool logged(const std::string& needle) const {
    return std::any_of(p_->log().begin(), p_->log().end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  }

  std::vector<std::string> unstartable_;  // programs the platform cannot start
  qet_test::TempDir dir_{"hublan"};
  std::unique_ptr<plat::HeadlessPlatform> p_;
};

TEST_F(Hublan, NewGameWritesTheHandoverAndStartsZano) {
  put_map("AB.MAP", "MAP");
  ASSERT_EQ(run({"--new", "AB.MAP", "FIRST BATTLE"}), 0);
  const Bytes expected = {1, 'A', 'B', '.', 'M', 'A', 'P', 254, 'F', 'I', 'R', 'S', 'T', ' ',
                          'B', 'A', 'T', 'T', 'L', 'E'};
  EXPECT_EQ(get("QZRTL.TMP"), expected);
  EXPECT_EQ(p_->log().back(), "exec ZANO");
}

TEST_F(Hublan, OpenWritesTheTwoLettersAndStartsZano) {
  put_game("CD.OPS", "GAME");
  ASSERT_EQ(run({"--open", "cd"}), 0);
  const Bytes b = get("QZRTL.TMP");
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NE(b[0], 1);
  EXPECT_EQ(b[1], 'C');
  EXPECT_EQ(b[2], 'D');
  EXPECT_EQ(p_->log().back(), "exec ZANO");
}

TEST_F(Hublan, BadRequestsFailWithStatusTwoAndWriteNothing) {
  put_map("AB.MAP", "MAP");
  put_game("CD.OPS", "GAME");
  fs::create_directory("EF.OPS");
  fs::create_directory("A");
  put_map("A/.MAP", "INSIDE A FOLDER");
  const std::vector<std::vector<std::string>> cases = {
      {"--new", "XY.MAP", "T"},           // no such map
      {"--new", "ABC.MAP", "T"},          // not six characters
      {"--new", "A/.MAP", "T"},           // a path, not a file of the game directory
      {"--new", "AB.MAP", std::string(21, 'A')},  // title too long
      {"--new", "AB.MAP"},                // title missing
      {"--open", "XY"},                   // no such game
      {"--open", "C1"},                   // not two letters
      {"--open", "CDE"},
      {"--open", "EF"},                   // a directory, not a game
      {"--play"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(run(args), 2) << args.back();
    EXPECT_FALSE(fs::exists("QZRTL.TMP")) << args.back();
    EXPECT_FALSE(logged("exec")) << args.back();
  }
}

TEST_F(Hublan, MenuNewGameListsMapsWithTitlesThenTakesTheTitle) {
  put_map("AB.MAP", "ALPHA MAP");
  put_map("CD.MAP", "CHARLIE MAP");
  put_map("LONGNAME.MAP", "TOO LONG");
  // PLAY A NEW GAME, the second map, a title.
  ASSERT_EQ(run({}, "key Enter\nkey Down\nkey Enter\ntype WAR\nkey Enter\n"), 0);
  EXPECT_TRUE(logged("\"QET MAIN MENU\""));
  EXPECT_TRUE(logged("\"ALPHA MAP\""));
  EXPECT_TRUE(logged("\"CHARLIE MAP\""));
  EXPECT_FALSE(logged("LONGNAME"));
  EXPECT_EQ(get("QZRTL.TMP"), (Bytes{1, 'C', 'D', '.', 'M', 'A', 'P', 254, 'W', 'A', 'R'}));
  EXPECT_EQ(p_->log().back(), "exec ZANO");
}

TEST_F(Hublan, MenuContinueListsTwoLetterGamesThenTheAutomaticSave) {
  put_game("AB.OPS", "FIRST GAME");
  put_game("AUTOSAV.OPS", "AUTO GAME");
  put_game("A1.OPS", "ODD NAME");
  ASSERT_EQ(run({}, "key Down\nkey Enter\nkey Enter\n"), 0);
  EXPECT_TRUE(logged("\"FIRST GAME\""));
  EXPECT_TRUE(logged("\"AUTO GAME\""));
  EXPECT_FALSE(logged("ODD NAME"));
  const Bytes b = get("QZRTL.TMP");
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[1], 'A');
  EXPECT_EQ(b[2], 'B');
}

// A huge file named like a game is listed from its head: under a memory limit far below its size the
// lists still show its title.
TEST_F(Hublan, ListingsReadOnlyTheHeadOfAHugeFile) {
  put_game("AC.OPS", "HUGE GAME");
  put_map("CD.MAP", "HUGE MAP");
  fs::resize_file("AC.OPS", 3ull << 30);  // sparse: nothing is stored on the disk
  fs::resize_file("CD.MAP", 3ull << 30);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    const rlimit lim{now + (256u << 20), now + (256u << 20)};
    ::setrlimit(RLIMIT_AS, &lim);
    try {
      const auto games = hublan::list_saved_games();
      const auto maps = hublan::list_maps();
      const bool ok = games.size() == 1 && games[0].title == "HUGE GAME" && maps.size() == 1 && maps[0].title == "HUGE MAP";
      ::_exit(ok ? 0 : 1);
    } catch (...) {
      ::_exit(2);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: titles wrong, 2: out of memory";
}

TEST_F(Hublan, TheAutomaticSaveIsContinuedFromACopyUnderTheFirstFreeName) {
  put_game("AA.OPS", "FIRST GAME");
  put_game("AUTOSAV.OPS", "AUTO GAME");
  const Bytes autosave = get("AUTOSAV.OPS");
  // CONTINUE, the second entry (the automatic save), a key for the note.
  ASSERT_EQ(run({}, "key Down\nkey Enter\nkey Down\nkey Enter\nkey Space\n"), 0);
  EXPECT_TRUE(logged("AB.OPS"));
  EXPECT_EQ(get("AB.OPS"), autosave);
  EXPECT_EQ(get("AUTOSAV.OPS"), autosave);
  EXPECT_EQ(get("QZRTL.TMP"), (Bytes{0, 'A', 'B'}));
  EXPECT_EQ(p_->log().back(), "exec ZANO");
}

TEST_F(Hublan, LongListsTurnPagesWithMore) {
  for (char c = 'A'; c <= 'T'; ++c) put_map(std::string{'A', c} + ".MAP", std::string("MAP ") + c);
  // Page one holds AA-AN; MORE is item 15; the first entry of page two is AO.
  std::string script = "key Enter\n";
  for (int i = 0; i < 14; ++i) script += "key Down\n";
  script += "key Enter\nkey Enter\ntype T\nkey Enter\n";
  ASSERT_EQ(run({}, script), 0);
  EXPECT_TRUE(logged("\"MORE\""));
  EXPECT_TRUE(logged("\"PAGE 2 OF 2\""));
  const Bytes b = get("QZRTL.TMP");
  ASSERT_GE(b.size(), 7u);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 7), "AO.MAP");
}

TEST_F(Hublan, ListsPageWithPgUpPgDnHomeAndEnd) {
  for (char c = 'A'; c <= 'T'; ++c) put_map(std::string{'A', c} + ".MAP", std::string("MAP ") + c);
  struct Case {
    const char* keys;
    const char* map;
  };
  for (const Case& c : {Case{"key PgDn\n", "AO.MAP"}, Case{"key End\n", "AT.MAP"},
                        Case{"key PgDn\nkey PgUp\n", "AA.MAP"}, Case{"key End\nkey Home\nkey Down\n", "AB.MAP"},
                        // MORE on the last page turns back to the first.
                        Case{"key PgDn\nkey Up\nkey Up\nkey Enter\n", "AA.MAP"}}) {
    ASSERT_EQ(run({}, std::string("key Enter\n") + c.keys + "key Enter\ntype T\nkey Enter\n"), 0) << c.keys;
    const Bytes b = get("QZRTL.TMP");
    ASSERT_GE(b.size(), 7u);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 7), c.map) << c.keys;
  }
}

TEST_F(Hublan, AProgramThatCannotBeStartedIsNamedAndTheMenuGoesOn) {
  put_map("AB.MAP", "ALPHA");
  put_game("AUTOSAV.OPS", "AUTO GAME");
  unstartable_ = {"symforge", "ZANO"};
  // SYMBOL SET EDITOR, the box, a key; PLAY A NEW GAME, the box, a key; CONTINUE, the box, a key; QUIT.
  ASSERT_EQ(run({}, "key Down\nkey Down\nkey Enter\nkey Space\nkey Up\nkey Up\nkey Enter\nkey Space\n"
                    "key Down\nkey Enter\nkey Space\nkey Up\nkey Up\nkey Enter\n"),
            0);
  EXPECT_TRUE(logged("\"THE PROGRAM SYMFORGE CAN NOT BE STARTED:\""));
  EXPECT_TRUE(logged("\"THE PROGRAM ZANO CAN NOT BE STARTED:\""));
  EXPECT_FALSE(logged("exec"));
  EXPECT_FALSE(logged("ALPHA"));           // no list offered for a game that cannot be played
  EXPECT_FALSE(fs::exists("QZRTL.TMP"));
  EXPECT_FALSE(fs::exists("AA.OPS"));      // nor the automatic save copied
  // The menu came back after each box.
  EXPECT_EQ(std::count(p_->log().begin(), p_->log().end(), "text 268 152 11 \"QET MAIN MENU\""), 4);
  // The file manager still starts.
  ASSERT_EQ(run({}, "key Down\nkey Down\nkey Down\nkey Enter\n"), 0);
  EXPECT_EQ(p_->log().back(), "exec baleway");
}

TEST_F(Hublan, ANoticeFromAnotherProgramIsShownOverTheMenuUntilAKey) {
  ASSERT_EQ(run({}), 3);
  const std::vector<uint8_t> plain(p_->screen().pixels(), p_->screen().pixels() + 640 * 480);

  const std::string reason = "THIS FILE IS NOT A SAVED GAME.";
  ASSERT_EQ(run({"--notice", reason}), 3);
  const auto menu = std::find(p_->log().begin(), p_->log().end(), "text 268 152 11 \"QET MAIN MENU\"");
  const auto box = std::find(p_->log().begin(), p_->log().end(), "text 200 328 9 \"" + reason + "\"");
  ASSERT_NE(box, p_->log().end());
  EXPECT_LT(menu, box);  // over the menu
  EXPECT_TRUE(logged("\"HIT ANY KEY...\""));

  // After a key the menu is there as without the notice, and goes on: QUIT.
  ASSERT_EQ(run({"--notice", reason}, "key Space\n"), 3);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), p_->screen().pixels()));
  EXPECT_EQ(run({"--notice", reason}, "key Space\nkey Up\nkey Enter\n"), 0);
  EXPECT_FALSE(logged("exec"));

  // A reason too long for one line is broken at a blank.
  ASSERT_EQ(run({"--notice", "THE PROGRAM ZANO CAN NOT BE STARTED: IT IS NOT INSTALLED OR CAN NOT BE RUN."}), 3);
  EXPECT_TRUE(logged("\"THE PROGRAM ZANO CAN NOT BE STARTED: IT IS NOT INSTALLED OR\""));
  EXPECT_TRUE(logged("\"CAN NOT BE RUN.\""));
}

TEST_F(Hublan, AnArrowThatAnswersAMessageIsTakenWholeAndMovesNothingAfterIt) {
  unstartable_ = {"symforge"};
  // SYMBOL SET EDITOR, the box answered with Down, Enter: the same item again, not the file manager;
  // the box answered with Right, two items down: QUIT.
  ASSERT_EQ(run({}, "key Down\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Right\nkey Down\nkey Down\nkey Enter\n"), 0);
  EXPECT_EQ(std::count(p_->log().begin(), p_->log().end(), "text 160 212 9 \"THE PROGRAM SYMFORGE CAN NOT BE STARTED:\""), 2);
  EXPECT_FALSE(logged("exec"));
}

TEST_F(Hublan, MenuStartsTheToolsAndQuits) {
  struct Case {
    int downs;
    int status;
    std::string last;
  };
  for (const Case& c : {Case{2, 0, "exec symforge"}, Case{3, 0, "exec baleway"}, Case{4, 0, "exit"}}) {
    std::string script;
    for (int i = 0; i < c.downs; ++i) script += "key Down\n";
    script += "key Enter\n";
    EXPECT_EQ(run({}, script), c.status) << c.last;
    if (c.last != "exit") EXPECT_EQ(p_->log().back(), c.last);
    else EXPECT_FALSE(logged("exec"));
  }
}

TEST_F(Hublan, EscapeFromTheTitleAndEmptyListsReturnToTheMenu) {
  // No maps: the message, a key, back to the menu; then a map, Esc at the title, then QUIT.
  ASSERT_EQ(run({}, "key Enter\nkey Space\nkey Up\nkey Enter\n"), 0);
  EXPECT_TRUE(logged("THERE IS NO MAP FILE"));
  put_map("AB.MAP", "ALPHA");
  ASSERT_EQ(run({}, "key Enter\nkey Enter\ntype X\nkey Esc\nkey Up\nkey Enter\n"), 0);
  EXPECT_FALSE(fs::exists("QZRTL.TMP"));
  EXPECT_FALSE(logged("exec"));
  // Esc in a file list goes back to the menu too (which then quits).
  ASSERT_EQ(run({}, "key Enter\nkey Esc\nkey Up\nkey Enter\n"), 0);
  EXPECT_FALSE(fs::exists("QZRTL.TMP"));
  EXPECT_FALSE(logged("exec"));
}

}  // namespace
