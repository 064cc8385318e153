// ZANO's command-line printout against the INFO PRINTOUTS menu of the running program, and its
// refusals.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "game/combat/combat.h"
#include "game/core/startup.h"
#include "game/features/command_line.h"
#include "game/features/features.h"
#include "game/movement/movement.h"
#include "game/replay/replay.h"
#include "game/units/units.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/temp_dir.h"
#include "tools/sample/sample.h"

namespace {

using qet_test::get_file;
using qet_test::put_file;

// The sample game directory: symbol set AA, a 108 x 68 map, a game AA.OPS with a recorded turn.
void write_sample() {
  put_file("AA.SET", sample::set_header_bytes());
  put_file("AA.TER", sample::terrain_file_bytes());
  put_file("AA.SYM", sample::unit_file_bytes());
  const auto map = sample::make_map({108, 68, 1234u, false, "THE RIVER CAMPAIGN"});
  put_file("AA.MAP", formats::write_map(map));
  auto game = sample::make_game(map, "AA.MAP", "RIVER CAMPAIGN", 160, 7u);
  sample::record_sample_turn(game, map.maxx, map.maxy);
  put_file("AA.OPS", formats::write_saved_game(game, false));
  put_file("QZRTL.TMP", formats::write_handover_existing("AA"));
}

std::string text_of(const qet_test::Bytes& b) { return std::string(b.begin(), b.end()); }

// The whole program with every command, driven by a script until it waits for a person.
void run_zano_with(const std::string& script) {
  plat::HeadlessConfig cfg;
  cfg.script_text = script;
  plat::HeadlessPlatform p(cfg);
  auto g = std::make_unique<zano::Game>(p);
  zano::register_units(*g);
  zano::register_movement(*g);
  zano::register_combat(*g);
  zano::register_replay(*g);
  zano::register_features(*g);
  try {
    zano::run_zano(*g);
  } catch (const plat::ProgramExit&) {
  }
}

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run_cli(const std::vector<std::string>& args) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int st = zano::run_command_line_form(args);
  Outcome o{st, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return o;
}

TEST(CommandLinePrint, GivesTheBytesTheMenuPrints) {
  qet_test::TempDir dir("print_cli");
  write_sample();
  ::setenv("QET_PRINTER", "MENU.TXT", 1);
  // Autosave off, past the loading and the fast draw question, no stored moves, keep the replay; then
  // FEATURES, INFO PRINTOUTS and each of the four reports in turn.
  run_zano_with(
      "key D\nkey Enter\nkey Down\nkey Enter\nkey Up\nkey Enter\nkey Enter\n"
      "key F\nkey Up\nkey Up\nkey Enter\n"
      "key Enter\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Down\nkey Enter\n");
  ::unsetenv("QET_PRINTER");
  const std::string menu = text_of(get_file("MENU.TXT"));
  ASSERT_GT(menu.size(), 1000u);

  std::string together;
  for (const char* report : {"classes", "units", "replay", "pools"}) {
    SCOPED_TRACE(report);
    const std::string file = std::string(report) + ".txt";
    const Outcome o = run_cli({"--print", report, "--output", file});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    const std::string bytes = text_of(get_file(file));
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    // Standard output, with the window options of a headless run dropped, gives the same.
    const Outcome to_stdout = run_cli({"--headless", "--log", "x.log", "--print", report, "--game", "aa"});
    ASSERT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.out, bytes);
    together += bytes;
  }
  EXPECT_EQ(together, menu);
  EXPECT_NE(menu.find("- TURN REPLAY -"), std::string::npos);
}

TEST(CommandLinePrint, RefusesWithAReason) {
  qet_test::TempDir dir("print_cli");
  write_sample();
  put_file("JUNK.OPS", {1, 2, 3});
  put_file("QQ.OPS", {1, 2, 3});
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--print", "maps"}, "--print takes classes, units, replay or pools"},
      {{"--print"}, "needs a value"},
      {{"--print", "units", "--game", "A1"}, "--game takes the two letters"},
      {{"--print", "units", "--game", "ZZ"}, "no saved game ZZ.OPS"},
      {{"--print", "units", "--game", "QQ"}, "Saved game file is damaged"},
      {{"--print", "units", "--colour"}, "unknown argument '--colour'"},
      {{"--print", "units", "--output", "no/such/dir/x.txt"}, "cannot write no/such/dir/x.txt"},
      {{"--print", "units", "--map-image", "x.png"}, "are separate commands"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_cli(c.args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_EQ(r.err.rfind("ZANO: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists("x.png"));
  // The map the game names is gone.
  std::filesystem::remove("AA.MAP");
  const Outcome no_map = run_cli({"--print", "pools", "--game", "AA"});
  EXPECT_EQ(no_map.status, 1);
  EXPECT_NE(no_map.err.find("the map AA.MAP of AA.OPS"), std::string::npos) << no_map.err;
  EXPECT_EQ(no_map.out, "");
}

}  // namespace
