// Loading and saving the game: free names, safe saving, the automatic save, the hand-over's names.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "formats/saved_game.h"
#include "game/core/clock.h"
#include "game/shell/game_files.h"
#include "game/shell/saved_game_copy.h"
#include "game/shell/shell.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

using qet_test::name_of;

class GameFiles : public ::testing::Test {
 protected:
  // The game directory is a folder inside the temporary one, so a test can put files just outside it.
  void SetUp() override {
    fs::create_directory(root_.path() / "game");
    // The current directory belongs to the whole process, so every bare file name in the tests,
    // put() and get() included, resolves here until a test changes it.
    fs::current_path(root_.path() / "game");
  }
  // p_ is still null in a test that never calls start(), such as the one for free names, so it is
  // checked before the log is read.
  void TearDown() override {
    // The program's log explains a failure better than the expectation alone.
    if (HasFailure() && p_)
      for (const auto& l : p_->log()) std::cerr << "  log: " << l << "\n";
  }

  zano::Game& start(const std::string& script = "", uint32_t ticks = 12 * 3600 * 182 / 10) {
    plat::HeadlessConfig cfg;
    cfg.script_text = script;
    cfg.start_ticks = ticks;
    p_ = std::make_unique<plat::HeadlessPlatform>(cfg);
    g_ = std::make_unique<zano::Game>(*p_);
    zano::register_shell(*g_);
    return *g_;
  }

  static void put(const fs::path& name, const Bytes& b) { qet_test::put_file(name, b); }
  static Bytes get(const fs::path& name) { return qet_test::get_file(name); }
  // Counts the log lines that contain the needle anywhere. A needle with its own quotation marks,
  // such as "CHANGE NAME?" in quotes, matches only a text that was drawn as exactly those words.
  int logged(const std::string& needle) const {
    return static_cast<int>(std::count_if(p_->log().begin(), p_->log().end(),
                                          [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
  }
  // Runs a routine that may end the program; the exit status, or -1 when it returned.
  template <class F>
  int run(F f) {
    try {
      f();
    } catch (const plat::ProgramExit& e) {
      return e.status;
    }
    // The exits checked in these tests have status 0 or 1, so -1 cannot be mistaken for one of
    // them. Other exceptions are not caught and fail the test.
    return -1;
  }

  // A game with something in every table: two classes, a deleted unit, an off-map unit, two pools.
  void fill_game(zano::Game& g) {
    auto sg = formats::new_game();
    // A 4 by 4 map has hexes 0 to 15, so the units' locations 5 and 6 below are on it.
    g.map.maxx = 4;
    g.map.maxy = 4;
    g.saved.game_name = name_of<20>("BATTLE");
    g.map_file_name = "AB.MAP";
    g.saved.current_turn = 7;
    formats::unit_class c1;
    c1.sym = 3;
    c1.name = name_of<12>("TANK");
    // 39999 does not fit in a signed 16-bit value and is stored as 39999 - 65536 = -25537, so a
    // round trip also covers a negative value.
    c1.value = {5, 4, 3, 2, 1, static_cast<int16_t>(39999)};
    c1.player = 0;
    formats::unit_class c2 = c1;
    c2.sym = 251;
    c2.name = name_of<12>("INFANTRY");
    c2.player = 1;
    g.saved.classes = {c1, c2, formats::unit_class{}};
    auto unit = [](int16_t num, int16_t cls, uint16_t loc) {
      formats::units u;
      u.unitnum = num;
      u.class_ = cls;
      u.values = {1, 2, 3, 4, 5, 6};
      // An off-map unit gets start hex 0, because kOffMap marks a current location and is not a
      // hex number.
      u.startloc = loc == formats::kOffMap ? 0 : loc;
      u.loc = loc;
      u.status = 4;
      return u;
    };
    // The number -1 marks the second unit as deleted though it still has hex 5 as its location.
    // That leaves two live units in hex 5, one in hex 6 and one off the map. The default record at
    // the end closes the table, as in the class, pool and stack tables.
    g.saved.unit_info = {unit(1, 0, 5), unit(-1, 0, 5), unit(2, 1, 5), unit(3, 1, 6), unit(4, 0, formats::kOffMap),
                   formats::units{}};
    g.saved.classval = sg.classval;
    g.saved.unitval = sg.unitval;
    g.saved.unit_facing = 12;
    g.saved.players[0].name = name_of<12>("RED");
    g.saved.players[1].name = name_of<12>("BLUE");
    g.saved.history = {20, 25, 20, 20, 2, 20, 21, 254, 254, 254};  // spare bytes after the end mark
    formats::pool p1, p2;
    p1.name = name_of<12>("RESERVE");
    p1.qty_in_pool = 3;
    p2.name = name_of<12>("REINFORCE");
    p2.qty_in_pool = 2;
    g.saved.pools = {p1, p2, formats::pool{}};
    g.saved.units_in_pool = {1, 2, 0, 2, 0, 0, 253};
    formats::stk s;
    s.sym = 4;
    s.include = 30000;
    s.player = 1;
    g.saved.stack = {s, formats::stk{}};
    g.saved.symbols_per_hex = 1;
    g.save_file_name = "AB.OPS";
    g.game_loaded = true;
    g.last_autosave = p_->ticks();  // as start-up leaves it
  }

  // Comparing these bytes compares everything of a game that reaches the file in one step. The
  // expected bytes come from the same writer as the saved file, so equality shows that nothing was
  // lost or changed, not that the format itself is right.
  static Bytes file_bytes_of(const zano::Game& g) {
    return formats::write_saved_game(zano::saved_game_from(g), false);
  }

  qet_test::TempDir root_{"zano_files"};
  // Declared before g_, so that at the end of a test the game is destroyed before the platform it
  // was built on.
  std::unique_ptr<plat::HeadlessPlatform> p_;
  std::unique_ptr<zano::Game> g_;
};

// The four keys of an interactive save: YES - SAVE, the kind of save, the title, the closing key.
std::string save_keys(bool new_file, const std::string& title_keys = "") {
  // The second key picks between a new file, the first choice, and replacing the current one, the
  // second choice. That is why only the replacing script moves down before Enter.
  return std::string("key Enter\n") + (new_file ? "key Enter\n" : "key Down\nkey Enter\n") + title_keys +
         "key Enter\nkey Space\n";
}

TEST_F(GameFiles, FirstFreeNameTakesSecondLetterFastestAndSkipsAnythingInTheWay) {
  struct Case {
    std::vector<std::string> present;
    std::string dir;
    std::string expected;
  };
  std::vector<std::string> a_row;
  // Fills AA to AZ, so the search has to carry into the first letter and give BA.
  for (char c = 'A'; c <= 'Z'; ++c) a_row.push_back(std::string{'A', c} + ".OPS");
  const std::vector<Case> cases = {
      {{}, "", "AA.OPS"},
      {{"AA.OPS", "AB.OPS"}, "", "AC.OPS"},
      {{"aa.ops", "AB.OPS"}, "", "AC.OPS"},  // names match without regard to case
      {{"AA.OPS", "AB.OPS"}, "AC.OPS", "AD.OPS"},
      {a_row, "", "BA.OPS"},
  };
  for (const auto& c : cases) {
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    for (const auto& n : c.present) put(n, {1});
    // A directory called AC.OPS takes the name just as a file would, so the search moves on to
    // AD.OPS.
    if (!c.dir.empty()) fs::create_directory(c.dir);
    EXPECT_EQ(zano::first_free_save_name(), c.expected) << c.expected;
  }
}

TEST_F(GameFiles, NewGameGetsTheNewGameTablesAndTheFirstFreeName) {
  put("AA.OPS", {1});
  put("AB.OPS", {1});
  put("QZRTL.TMP", formats::write_handover_new("AB.MAP", "NEW ONE"));
  auto& g = start();
  g.map.maxx = 4;
  g.map.maxy = 3;
  zano::load_game(g);
  EXPECT_EQ(g.save_file_name, "AC.OPS");
  EXPECT_TRUE(g.new_game);
  EXPECT_TRUE(g.game_loaded);
  const auto fresh = formats::new_game();
  EXPECT_EQ(g.saved.history, fresh.history);
  EXPECT_EQ(g.saved.classval, fresh.classval);
  EXPECT_EQ(g.saved.units_in_pool, fresh.units_in_pool);
  ASSERT_EQ(g.saved.unit_info.size(), 1u);
  EXPECT_EQ(g.saved.unit_info[0].loc, formats::kEndLoc);
  EXPECT_EQ(g.unit_in_hex.size(), 13u);
  EXPECT_EQ(g.saved.symbols_per_hex, 4);
  EXPECT_EQ(g.saved.current_turn, 1);
}

TEST_F(GameFiles, SaveAsNewFileThenReloadGivesTheSameGame) {
  put("AA.OPS", {1});
  put("AB.OPS", {1});
  auto& g = start(save_keys(true));
  fill_game(g);
  std::copy_n("FACING", 6, g.saved.unitval.begin());  // facing is kept only under this first value name
  zano::save_game(g, zano::SaveMode::Interactive);
  EXPECT_EQ(logged("\"SAVE GAME TO DISK\""), 1);
  EXPECT_EQ(logged("\"CHANGE NAME?\""), 1);
  EXPECT_EQ(logged("\"GAME SAVED OK!\""), 1);
  EXPECT_EQ(g.save_file_name, "AC.OPS");
  const Bytes written = get("AC.OPS");
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written, file_bytes_of(g));
  EXPECT_EQ(written.back(), 'r');

  // A fresh program opens it through the hand-over.
  put("QZRTL.TMP", formats::write_handover_existing("AC"));
  const auto title = g.saved.game_name;
  const std::string map = g.map_file_name;
  auto& g2 = start();
  g2.map.maxx = 4;
  g2.map.maxy = 4;
  g2.save_file_name = "AC.OPS";
  g2.saved.game_name = title;
  g2.map_file_name = map;
  zano::load_game(g2);
  EXPECT_EQ(file_bytes_of(g2), written);
  EXPECT_EQ(g2.saved.unit_info[1].unitnum, -1);
  EXPECT_EQ(g2.saved.unit_facing, 12);
  EXPECT_EQ(g2.saved.pools.size(), 3u);
  EXPECT_EQ(g2.saved.history, (Bytes{20, 25, 20, 20, 2, 20, 21, 254}));
  // Hex 5 holds two live units (the deleted one is not counted), hex 6 one, the off-map unit none.
  ASSERT_EQ(g2.unit_in_hex.size(), 17u);
  EXPECT_EQ(g2.unit_in_hex[5], 2);
  EXPECT_EQ(g2.unit_in_hex[6], 1);
  EXPECT_EQ(std::count(g2.unit_in_hex.begin(), g2.unit_in_hex.end(), 0), 15);
}

TEST_F(GameFiles, ReplaceKeepsTheNameAndTakesTheEditedTitle) {
  put("AB.OPS", {9, 9, 9});
  // Three backspaces cut BATTLE to BAT, and typing MAN makes it BATMAN.
  auto& g = start(save_keys(false, "key Backspace\nkey Backspace\nkey Backspace\ntype MAN\n"));
  fill_game(g);
  zano::save_game(g, zano::SaveMode::Interactive);
  EXPECT_EQ(g.save_file_name, "AB.OPS");
  EXPECT_EQ(g.saved.game_name, name_of<20>("BATMAN"));
  EXPECT_EQ(get("AB.OPS"), file_bytes_of(g));
  EXPECT_FALSE(fs::exists("AA.OPS"));
}

// A new game's name is chosen at start-up; another program (a second ZANO, an import) may take it before
// the first save. That file survives and the save takes the next free name; later saves rewrite that one.
TEST_F(GameFiles, ANameTakenSinceItWasChosenSurvivesAndTheSaveTakesTheNextOne) {
  put("AA.OPS", {1});
  auto& g = start(save_keys(false) + save_keys(false));
  fill_game(g);
  g.save_file_is_ours = false;  // as a new game leaves it
  put("AB.OPS", {7, 7});
  zano::save_game(g, zano::SaveMode::Interactive);
  EXPECT_EQ(logged("\"GAME SAVED OK!\""), 1);
  EXPECT_EQ(get("AB.OPS"), (Bytes{7, 7}));
  EXPECT_EQ(g.save_file_name, "AC.OPS");
  EXPECT_EQ(get("AC.OPS"), file_bytes_of(g));
  g.saved.current_turn = 8;
  zano::save_game(g, zano::SaveMode::Interactive);
  EXPECT_EQ(g.save_file_name, "AC.OPS");
  EXPECT_EQ(get("AC.OPS"), file_bytes_of(g));
  EXPECT_FALSE(fs::exists("AD.OPS"));
}

TEST_F(GameFiles, AnsweringNoWritesNothingAndRestoresTheScreen) {
  auto& g = start("key Down\nkey Enter\n");
  fill_game(g);
  // One flat colour over the whole screen makes any leftover of the closed box show up in the
  // pixels sampled below.
  g.scr().bar(0, 0, 639, 479, 7);
  zano::save_game(g, zano::SaveMode::Interactive);
  EXPECT_TRUE(fs::is_empty("."));
  EXPECT_EQ(logged("\"CHANGE NAME?\""), 0);
  for (auto [x, y] : {std::pair{482, 25}, {630, 80}, {550, 50}}) EXPECT_EQ(g.scr().get_pixel(x, y), 7);
}

TEST_F(GameFiles, FailedSaveLeavesTheOldFileAndTheGameAsTheyWere) {
  enum class Block { DirectoryInTheWay, DiskFull };
  for (Block block : {Block::DirectoryInTheWay, Block::DiskFull}) {
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    const Bytes old_file(300, 77);
    if (block == Block::DirectoryInTheWay) {
      fs::create_directory("AB.OPS");
      // The file inside keeps the directory from being empty, so it cannot be replaced by a plain
      // file or removed by a simple delete.
      put("AB.OPS/keep", old_file);
    } else {
      put("AB.OPS", old_file);
    }
    // Replace, with the title edited to something else: none of it may stick.
    auto& g = start(save_keys(false, "key Backspace\ntype X\n") + "key Space\n");
    fill_game(g);
    // Taken before the save, because a failed save has to leave the game with these same bytes,
    // the old title among them.
    const Bytes before = file_bytes_of(g);

    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // Writing past the limit raises SIGXFSZ, which would end the test program by default. With the
    // signal ignored the write fails with an error instead, which is what the save routine has to
    // handle.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    if (block == Block::DiskFull) {
      rlimit small = old_limit;
      // Only the soft limit is lowered, so it can be raised again without special rights. It is
      // set after the 300-byte old file is written, since that file would not fit under it.
      small.rlim_cur = 64;  // the disk fills up partway through the file
      setrlimit(RLIMIT_FSIZE, &small);
    }
    zano::save_game(g, zano::SaveMode::Interactive);
    // The limit covers the whole process, so it is lifted before anything else writes a file. The
    // signal stays ignored until that is done.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(logged("File creation error!  Aborting save routine to protect disk data.  Hit any."), 1);
    EXPECT_EQ(logged("GAME SAVED OK!"), 0);
    EXPECT_EQ(g.save_file_name, "AB.OPS");
    EXPECT_EQ(g.saved.game_name, name_of<20>("BATTLE"));
    EXPECT_EQ(file_bytes_of(g), before);
    if (block == Block::DirectoryInTheWay) {
      EXPECT_EQ(get("AB.OPS/keep"), old_file);
    } else {
      EXPECT_EQ(get("AB.OPS"), old_file);
    }
    // No half-written temporary is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 1);
  }
}

TEST_F(GameFiles, AllNamesInUseSaysSoAndLeavesZZAlone) {
  // Creates all 26 * 26 = 676 names, each file holding its own two letters, so an overwritten one
  // can be recognised.
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) put(std::string{a, b} + ".OPS", {static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
  auto& g = start("key Enter\nkey Enter\nkey Enter\nkey Space\n");
  fill_game(g);
  zano::save_game(g, zano::SaveMode::Interactive);
  EXPECT_EQ(logged("ALL SAVE FILE NAMES AA-ZZ ARE IN USE."), 1);
  EXPECT_EQ(logged("GAME NOT SAVED."), 1);
  EXPECT_EQ(logged("GAME SAVED OK!"), 0);
  EXPECT_EQ(get("ZZ.OPS"), (Bytes{'Z', 'Z'}));
  EXPECT_EQ(g.save_file_name, "AB.OPS");
  // An empty string is the answer when no name is free, so a caller has to test for it before
  // using the result as a file name.
  EXPECT_EQ(zano::first_free_save_name(), "");
}

TEST_F(GameFiles, AutosaveRunsFromAWaitingMenuAfterThirtyMinutesOnly) {
  struct Case {
    int wait_ms;
    uint8_t autosave;
    bool saved;
  };
  // At 18.2 ticks a second the limit of 32760 ticks is 1800 seconds. The first wait is 10 seconds
  // short of it, the second a second past it, and the third is far beyond it but has the automatic
  // save switched off.
  for (const Case c : {Case{1'790'000, 1, false}, Case{1'801'000, 1, true}, Case{3'600'000, 0, false}}) {
    fs::remove("AUTOSAV.OPS");
    // A menu left waiting: the clock moves while it polls, then a key (for the box) and Enter.
    // A key right after the wait reaches the menu first; the second closes the box if there is one.
    auto& g = start("wait " + std::to_string(c.wait_ms) + "\nkey Space\nkey Space\nkey Enter\n");
    fill_game(g);
    g.opt.autosave = c.autosave;
    g.last_autosave = p_->ticks();
    g.scr().text(10, 10, g.black, "ONE");
    g.scr().text(10, 30, g.black, "TWO");
    zano::menu(g, 0, 0, 100, 10, 2, 1, 20);
    EXPECT_EQ(fs::exists("AUTOSAV.OPS"), c.saved) << c.wait_ms;
    EXPECT_EQ(logged("\"GAME AUTO SAVE\""), c.saved ? 1 : 0) << c.wait_ms;
    if (c.saved) {
      // The count restarts at the moment of the save, so no ticks have passed since then.
      EXPECT_EQ(zano::ticks_since(g.last_autosave, p_->ticks()), 0u);
    }
  }
}

TEST_F(GameFiles, AutosaveLeavesAKeyTypedBeforeItsBoxToTheMenu) {
  // The key is waiting when the box comes up: it moves the menu on instead of closing the box unseen.
  auto& g = start("wait 1801000\nkey Down\nkey Enter\n");
  fill_game(g);
  g.opt.autosave = 1;
  g.last_autosave = p_->ticks();
  g.scr().text(10, 10, g.black, "ONE");
  g.scr().text(10, 30, g.black, "TWO");
  EXPECT_EQ(zano::menu(g, 0, 0, 100, 10, 2, 1, 20), 2);
  EXPECT_TRUE(fs::exists("AUTOSAV.OPS"));
  EXPECT_EQ(logged("\"GAME SAVED OK!\""), 1);
}

TEST_F(GameFiles, AutosaveAcrossMidnightRunsExactlyOnce) {
  const uint32_t before_midnight = zano::kTicksPerDay - 1000;
  auto& g = start("key Space\n", before_midnight);
  fill_game(g);
  g.last_autosave = before_midnight;
  // 31760 ticks into the new day: 32760 have passed, not yet more.
  p_->set_ticks(31760);
  zano::check_autosave(g);
  EXPECT_FALSE(fs::exists("AUTOSAV.OPS"));
  p_->set_ticks(31761);
  zano::check_autosave(g);
  EXPECT_TRUE(fs::exists("AUTOSAV.OPS"));
  EXPECT_EQ(logged("\"GAME AUTO SAVE\""), 1);
  // The next check starts counting afresh from this save.
  p_->set_ticks(40000);
  zano::check_autosave(g);
  EXPECT_EQ(logged("\"GAME AUTO SAVE\""), 1);
}

TEST_F(GameFiles, AutosaveWritesTheAutoTitleAndKeepsTheGamesOwnName) {
  auto& g = start("key Space\n");
  fill_game(g);
  zano::save_game(g, zano::SaveMode::Automatic);
  const Bytes b = get("AUTOSAV.OPS");
  ASSERT_GE(b.size(), 21u);
  // The title field is 20 bytes: BATTLE, ten spaces and AUTO in the last four places. The size
  // check above keeps the read of byte 20 inside the file.
  EXPECT_EQ(std::string(b.begin(), b.begin() + 20), "BATTLE          AUTO");
  EXPECT_EQ(b[20], 254);
  EXPECT_EQ(logged("\"GAME SAVED OK!\""), 1);
  EXPECT_EQ(g.save_file_name, "AB.OPS");
  EXPECT_EQ(g.saved.game_name, name_of<20>("BATTLE"));
  EXPECT_FALSE(fs::exists("AB.OPS"));
}

TEST_F(GameFiles, ClosingSaveIsQuietAndOnlyOnceAGameIsLoaded) {
  put("AUTOSAV.OPS", {1, 2, 3});
  auto& g = start();
  zano::save_on_close(g);  // nothing loaded yet: the old automatic save stays
  EXPECT_EQ(get("AUTOSAV.OPS"), (Bytes{1, 2, 3}));
  fill_game(g);
  zano::save_on_close(g);
  const Bytes b = get("AUTOSAV.OPS");
  ASSERT_GE(b.size(), 20u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 20), "BATTLE          AUTO");
  // An empty log shows that the closing save drew no box and asked for no key.
  EXPECT_TRUE(p_->log().empty());
}

TEST_F(GameFiles, HostileOrMissingMapNamesGetTheMissingLinkScreen) {
  // A real map outside the game directory: opening it would fill in its title.
  formats::MapData outside;
  outside.map_name = name_of<20>("OUTSIDE");
  outside.maxx = 2;
  outside.maxy = 2;
  outside.hex.resize(4);
  put(root_.path() / "x.MAP", formats::write_map(outside));
  fs::create_directory("A");
  put("A/B.MAP", formats::write_map(outside));

  // The first two names lead to maps that do exist but contain a path separator. NO.MAP does not
  // exist, and A is the directory made above.
  for (const std::string map : {"../x.MAP", "A/B.MAP", "NO.MAP", "A"}) {
    formats::SavedGame sg = formats::new_game();
    sg.game_name = name_of<20>("HOSTILE");
    sg.map_file_name = name_of<13>(map);
    put("XY.OPS", formats::write_saved_game(sg, false));
    put("QZRTL.TMP", formats::write_handover_existing("XY"));
    auto& g = start("key Space\n");
    const int status = run([&] { zano::read_handover(g); });
    EXPECT_EQ(status, 0) << map;
    EXPECT_EQ(p_->log().back(), "exec hublan") << map;
    // The map's title is still all zeros, so no header was read from any of these names.
    EXPECT_EQ(g.map.map_name, (std::array<uint8_t, 20>{})) << map;
  }
}

TEST_F(GameFiles, HandoverOfASavedGameReadsItsTitleAndMap) {
  formats::MapData map;
  map.map_name = name_of<20>("THE MAP");
  map.maxx = 2;
  map.maxy = 2;
  map.hex.resize(4);
  put("AB.MAP", formats::write_map(map));
  formats::SavedGame sg = formats::new_game();
  sg.game_name = name_of<20>("OLD GAME");
  sg.map_file_name = name_of<13>("AB.MAP");
  put("XY.OPS", formats::write_saved_game(sg, false));
  put("QZRTL.TMP", formats::write_handover_existing("XY"));
  auto& g = start();
  // -1 means read_handover returned normally. The checks below make sense only then, hence the
  // assertion.
  ASSERT_EQ(run([&] { zano::read_handover(g); }), -1);
  EXPECT_FALSE(g.new_game);
  EXPECT_EQ(g.save_file_name, "XY.OPS");
  EXPECT_EQ(g.saved.game_name, name_of<20>("OLD GAME"));
  EXPECT_EQ(g.map_file_name, "AB.MAP");
  EXPECT_EQ(g.map.map_name, name_of<20>("THE MAP"));
  EXPECT_EQ(logged("\"ACCESSING FILE INFORMATION\""), 1);
}

TEST_F(GameFiles, BadHandoversEndTheProgramWithoutOpeningAnything) {
  struct Case {
    bool write;
    Bytes handover;
    std::string message;  // "" where the hand-over reader gives its own
  };
  const std::vector<Case> cases = {
      {false, {}, "FATAL ERROR: Can not open file 'QZRTL.TMP'.  Hit any key to exit."},
      {true, {0, 'Q', 'Q'}, "FILE ERROR #2.21! File: QQ.OPS NOT FOUND.  HIT ANY TO EXIT..."},
      {true, {0, '.', '/'}, ""},
  };
  // What "./" followed by ".OPS" would name if it were ever opened.
  auto hidden = formats::new_game();
  hidden.game_name = name_of<20>("HIDDEN");
  // The two name characters "./" followed by ".OPS" give "./.OPS", which is this very file. Its
  // title would show up in the game if the name were accepted.
  put(".OPS", formats::write_saved_game(hidden, false));
  for (const auto& c : cases) {
    fs::remove("QZRTL.TMP");
    if (c.write) put("QZRTL.TMP", c.handover);
    auto& g = start("key Space\n");
    EXPECT_EQ(run([&] { zano::read_handover(g); }), 1) << c.message;
    if (!c.message.empty()) {
      EXPECT_EQ(logged(c.message), 1) << c.message;
    }
    EXPECT_EQ(g.saved.game_name, (std::array<uint8_t, 20>{}));
  }
}

}  // namespace

namespace {

TEST_F(GameFiles, GameFilesStayInTheGameDirectoryWhenTheCurrentOneChanges) {
  auto& g = start();
  fill_game(g);
  const fs::path game = fs::current_path();
  // Written while the game directory is still the current one, because put() follows the current
  // directory.
  put("QZRTL.TMP", formats::write_handover_existing("AC"));
  put("AC.OPS", file_bytes_of(g));
  const auto title = g.saved.game_name;  // the first game is gone once the second starts
  fs::create_directory(root_.path() / "elsewhere");
  fs::current_path(root_.path() / "elsewhere");  // as a file browser would

  auto& g2 = start();
  // From here on the game finds its files through game_dir, while the current directory points
  // elsewhere.
  g2.game_dir = plat::files::Dir(game.string());
  g2.map.maxx = 4;
  g2.map.maxy = 4;
  g2.save_file_name = "AC.OPS";
  g2.saved.game_name = title;
  g2.map_file_name = "AB.MAP";
  EXPECT_EQ(run([&] { zano::load_game(g2); }), -1);
  EXPECT_EQ(g2.saved.current_turn, 7);
  zano::save_on_close(g2);
  EXPECT_TRUE(fs::exists(game / "AUTOSAV.OPS"));
  EXPECT_FALSE(fs::exists(root_.path() / "elsewhere" / "AUTOSAV.OPS"));
  // The game directory holds AC.OPS, AUTOSAV.OPS and the hand-over, so the first two-letter name,
  // AA, is still free.
  EXPECT_EQ(zano::first_free_save_name(g2.game_dir), "AA.OPS");
  fs::current_path(game);
}

}  // namespace
