// ZANO's command-line forms: the printout against the INFO PRINTOUTS menu of the running program, the
// replay GIF decoded against the screens of the program's own replay, and their refusals.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "game/combat/combat.h"
#include "game/reports/command_line.h"
#include "game/features/features.h"
#include "game/options/options.h"
#include "game/reports/map_image.h"
#include "game/movement/movement.h"
#include "game/replay/replay.h"
#include "game/shell/startup.h"
#include "game/units/units.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/temp_dir.h"
#include "tools/sample/sample.h"

namespace {

using qet_test::get_file;
using qet_test::put_file;

// The sample game directory: symbol set AA, a 108 x 68 map, a game AA.OPS with a recorded turn, and
// BB.OPS, whose turn has two moves and a die roll: nothing that waits for a person. CC.OPS has no turn.
void write_sample() {
  put_file("AA.SET", sample::set_header_bytes());
  put_file("AA.TER", sample::terrain_file_bytes());
  put_file("AA.SYM", sample::unit_file_bytes());
  const auto map = sample::make_map({108, 68, 1234u, false, "THE RIVER CAMPAIGN"});
  put_file("AA.MAP", formats::write_map(map));
  auto game = sample::make_game(map, "AA.MAP", "RIVER CAMPAIGN", 160, 7u);
  auto quiet = game;
  sample::record_sample_turn(game, map.maxx, map.maxy);
  put_file("AA.OPS", formats::write_saved_game(game, false));
  put_file("QZRTL.TMP", formats::write_handover_existing("AA"));

  auto& u = quiet.unit_info;
  put_file("CC.OPS", formats::write_saved_game(quiet, false));
  formats::clear_replay(quiet.history, u);
  const int16_t first[] = {0, -1}, second[] = {1, -1};
  const uint8_t path[] = {12, 11, 12};
  formats::write_tactical_move(quiet.history, first, u[0].loc, path, u[0].loc + 3);
  formats::write_strategic_move(quiet.history, second, u[1].loc, u[1].loc + 2 * map.maxx);
  const int dice[] = {3, 4, 6};
  formats::write_die_roll(quiet.history, dice);
  u[0].loc = static_cast<int16_t>(u[0].loc + 3);
  u[1].loc = static_cast<int16_t>(u[1].loc + 2 * map.maxx);
  put_file("BB.OPS", formats::write_saved_game(quiet, false));
}

std::string text_of(const qet_test::Bytes& b) { return std::string(b.begin(), b.end()); }

// The headless platform, keeping the screen as the replay starts: at the first input poll after the
// zoom level for the replay was chosen.
class ReplayWatch : public plat::HeadlessPlatform {
 public:
  using plat::HeadlessPlatform::HeadlessPlatform;
  std::vector<uint8_t> at_start;

  int read_key() override {
    const int key = plat::HeadlessPlatform::read_key();
    if (key == 13 && at_start.empty() && !armed_)
      armed_ = std::any_of(log().begin(), log().end(), [](const std::string& l) {
        return l.find("\"SELECT THE ZOOM LEVEL FOR REPLAY OF STORED MOVES\"") != std::string::npos;
      });
    return key;
  }
  bool key_waiting() override {
    if (armed_) {
      at_start.assign(screen().pixels(), screen().pixels() + 640 * 480);
      armed_ = false;
    }
    return plat::HeadlessPlatform::key_waiting();
  }

 private:
  bool armed_ = false;
};

struct Screens {
  std::vector<uint8_t> replay_start, last;
};

// The whole program with every command, driven by a script until it waits for a person.
Screens run_zano_with(const std::string& script) {
  plat::HeadlessConfig cfg;
  cfg.script_text = script;
  ReplayWatch p(cfg);
  auto g = std::make_unique<zano::Game>(p);
  zano::register_all_commands(*g);
  try {
    zano::run_zano(*g);
  } catch (const plat::ProgramExit&) {
  }
  return {p.at_start, std::vector<uint8_t>(p.screen().pixels(), p.screen().pixels() + 640 * 480)};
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

// A decoded GIF: each frame's whole picture (the frames' rectangles laid over each other) as colour
// indices, its delay, and the global palette.
struct Animation {
  std::vector<std::vector<uint8_t>> pictures;
  std::vector<int> delays;  // hundredths of a second
  std::vector<std::array<uint8_t, 3>> palette;
  int width = 0, height = 0;
};

Animation decode_gif(const std::string& file) {
  Animation a;
  int err = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &err);
  if (!gif) {
    ADD_FAILURE() << file << ": " << GifErrorString(err);
    return a;
  }
  if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap) {
    ADD_FAILURE() << file << " does not decode";
    DGifCloseFile(gif, &err);
    return a;
  }
  a.width = gif->SWidth;
  a.height = gif->SHeight;
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    a.palette.push_back({c.Red, c.Green, c.Blue});
  }
  std::vector<uint8_t> picture(static_cast<size_t>(a.width) * a.height, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& im = gif->SavedImages[i];
    const GifImageDesc& d = im.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x)
        picture[static_cast<size_t>(d.Top + y) * a.width + d.Left + x] = im.RasterBits[y * d.Width + x];
    a.pictures.push_back(picture);
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    a.delays.push_back(gcb.DelayTime);
  }
  DGifCloseFile(gif, &err);
  return a;
}

// Up to SHOW STORED MOVES? as in the printout test, YES, the message delay preselected (5), zoom
// level 2.
constexpr const char* kReplayAtZoom2 =
    "key D\nkey Enter\nkey Down\nkey Enter\nkey Enter\nkey Enter\nkey Down\nkey Enter\n";

TEST(ReplayGif, FirstAndLastFramesAreTheReplaysScreensInTheGamesColours) {
  qet_test::TempDir dir("replay_gif");
  write_sample();
  put_file("QZRTL.TMP", formats::write_handover_existing("BB"));
  // The program's own replay: the screen as it starts and at its end (the SHOW STORED MOVES AGAIN? box
  // then waits for a person, and gives back what it covered when the run ends).
  const Screens replay = run_zano_with(kReplayAtZoom2);
  ASSERT_FALSE(replay.replay_start.empty());

  const Outcome o = run_cli({"--replay-gif", "turn.gif", "--zoom", "2", "--game", "BB"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");
  const Animation a = decode_gif("turn.gif");
  ASSERT_EQ(a.width, 640);
  ASSERT_EQ(a.height, 480);
  ASSERT_GE(a.pictures.size(), 5u);  // the start, three path steps, the die roll, the end
  EXPECT_TRUE(a.pictures.front() == replay.replay_start);
  EXPECT_TRUE(a.pictures.back() == replay.last);
  // One colour a palette index: the game's sixteen.
  plat::HeadlessPlatform p(plat::HeadlessConfig{});
  zano::Game g(p);
  zano::load_game_for_image(g, "BB");
  ASSERT_EQ(a.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    std::array<uint8_t, 3> c{};
    plat::Screen::ega_to_rgb(g.scr().palette(i), c[0], c[1], c[2]);
    EXPECT_EQ(a.palette[i], c) << i;
  }
  // No frame repeats the one before.
  for (size_t i = 1; i < a.pictures.size(); ++i) EXPECT_FALSE(a.pictures[i] == a.pictures[i - 1]) << i;
}

TEST(ReplayGif, FramesLastAsTheMessageDelaySays) {
  qet_test::TempDir dir("replay_gif");
  write_sample();
  ASSERT_EQ(run_cli({"--replay-gif", "d2.gif", "--game", "BB", "--delay", "2"}).status, 0);
  ASSERT_EQ(run_cli({"--replay-gif", "d7.gif", "--game", "bb", "--delay", "7"}).status, 0);
  const Animation d2 = decode_gif("d2.gif"), d7 = decode_gif("d7.gif");
  ASSERT_EQ(d2.pictures.size(), d7.pictures.size());
  ASSERT_GE(d2.pictures.size(), 5u);
  int one_delay = 0, die_roll = 0;
  for (size_t i = 0; i < d2.pictures.size(); ++i) {
    EXPECT_TRUE(d2.pictures[i] == d7.pictures[i]) << i;
    // Each frame lasts some message delays and what does not depend on them (the die roll's 300 ms).
    const int delays = (d7.delays[i] - d2.delays[i]) / 50;
    EXPECT_EQ((d7.delays[i] - d2.delays[i]) % 50, 0) << i;
    const int fixed = d2.delays[i] - 20 * delays;
    EXPECT_GE(fixed, 0) << i;
    if (delays == 1 && fixed == 0) ++one_delay;
    if (fixed == 30) ++die_roll;
  }
  EXPECT_EQ(d2.delays.front(), 20);
  EXPECT_GE(one_delay, 3);  // the path steps
  EXPECT_EQ(die_roll, 1);
  EXPECT_EQ(d2.delays.back(), 300);  // the end is shown as long as a wait

  // Delay 0: a tenth of a second a message.
  ASSERT_EQ(run_cli({"--replay-gif", "d0.gif", "--game", "BB", "--delay", "0"}).status, 0);
  const Animation d0 = decode_gif("d0.gif");
  ASSERT_EQ(d0.pictures.size(), d2.pictures.size());
  EXPECT_EQ(d0.delays.front(), 10);
  EXPECT_EQ(std::count(d0.delays.begin(), d0.delays.end(), 10), one_delay);
}

TEST(ReplayGif, TheSampleTurnWithItsWaitsAndAnEmptyTurn) {
  qet_test::TempDir dir("replay_gif");
  write_sample();
  // The sample's turn: combats whose summaries and comment wait for a key, three seconds each.
  ASSERT_EQ(run_cli({"--replay-gif", "sample.gif", "--zoom", "3"}).status, 0);
  const Animation a = decode_gif("sample.gif");
  ASSERT_GE(a.delays.size(), 10u);
  EXPECT_GE(std::count(a.delays.begin(), a.delays.end() - 1, 300), 3);
  EXPECT_LE(std::filesystem::file_size("sample.gif"), 2'000'000u);
  // No turn: the map as it stands, one frame.
  ASSERT_EQ(run_cli({"--replay-gif", "none.gif", "--game", "CC"}).status, 0);
  EXPECT_EQ(decode_gif("none.gif").pictures.size(), 1u);
}

TEST(ReplayGif, RefusesWithAReason) {
  qet_test::TempDir dir("replay_gif");
  write_sample();
  put_file("QQ.OPS", {1, 2, 3});
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--replay-gif"}, "--replay-gif needs a value"},
      {{"--replay-gif", "x.gif", "--zoom", "4"}, "--zoom takes 1, 2 or 3"},
      {{"--replay-gif", "x.gif", "--delay", "10"}, "--delay takes the message delay 0-9"},
      {{"--replay-gif", "x.gif", "--game", "ZZ"}, "no saved game ZZ.OPS"},
      {{"--replay-gif", "x.gif", "--game", "QQ"}, "Saved game file is damaged"},
      {{"--replay-gif", "x.gif", "--loop"}, "unknown argument '--loop'"},
      {{"--replay-gif", "no/such/dir/x.gif"}, "cannot write no/such/dir/x.gif"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_cli(c.args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_EQ(r.err.rfind("ZANO: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists("x.gif"));
}

}  // namespace
