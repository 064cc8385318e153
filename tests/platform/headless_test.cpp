#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/event_log.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer.h"
#include "platform/scripted_input.h"
#include "tests/common/png_read.h"
#include "tests/common/temp_dir.h"

using plat::HeadlessConfig;
using plat::HeadlessPlatform;
using plat::ProgramExit;

namespace {

// The platform is built directly in the caller's variable, without a copy. A script with a bad
// line makes this call throw, before any polling.
HeadlessPlatform make(const std::string& script, bool mouse = true) {
  HeadlessConfig cfg;
  cfg.script_text = script;
  cfg.mouse = mouse;
  return HeadlessPlatform(cfg);
}

// The usual "discard waiting keys, then wait for one" of the programs, polling as they do.
int flush_then_wait(plat::Platform& p) {
  while (p.key_waiting()) p.read_key();
  // The empty loop does end: polling is what moves the script on, and once the script is used up
  // the poll throws ProgramExit.
  while (!p.key_waiting()) {
  }
  return p.read_key();
}

// Gives -1 when f returns normally. Exceptions other than ProgramExit pass through and fail the
// test.
int exit_status(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramExit& e) {
    return e.status;
  }
  return -1;
}

}  // namespace

TEST(HeadlessScript, FlushingWaitingKeysDoesNotSwallowTheNextLine) {
  // If B came out as soon as A was read, the flush loop of the second call would throw it away.
  // The type line gives one key for each character, the blank included, and the same rule holds
  // between them.
  auto p = make("key A\nkey B\ntype c d\n");
  EXPECT_EQ(flush_then_wait(p), 'A');
  EXPECT_EQ(flush_then_wait(p), 'B');
  std::string typed;
  for (int i = 0; i < 3; ++i) typed += static_cast<char>(flush_then_wait(p));
  EXPECT_EQ(typed, "c d");
}

TEST(HeadlessScript, BlockingReadReleasesTheNextKeyAtOnce) {
  auto p = make("key F1\nkey Enter\nkey 8\n");
  // An extended key takes two reads, first 0 and then the scan code. No poll comes between these
  // reads, so a blocking read has to fetch the next script line by itself.
  EXPECT_EQ(p.read_key(), 0);
  EXPECT_TRUE(p.key_waiting()) << "the scan code of an extended key is already there";
  EXPECT_EQ(p.read_key(), 59);
  EXPECT_EQ(p.read_key(), 13);
  EXPECT_EQ(p.read_key(), '8');
  // No key is left that could ever satisfy this read, so it ends the program instead of hanging.
  EXPECT_EQ(exit_status([&] { p.read_key(); }), 3);
  EXPECT_EQ(p.log().back(), "end-of-script");
}

TEST(HeadlessScript, KeyNamesGiveTheirCodes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  for (const Case& c : std::vector<Case>{{"U", {'U'}},      {"-", {'-'}},       {"Enter", {13}},    {"Esc", {27}},
                                         {"Backspace", {8}}, {"Tab", {9}},       {"Space", {32}},    {"F1", {0, 59}},
                                         {"F2", {0, 60}},    {"F10", {0, 68}},   {"Up", {0, 72}},    {"Down", {0, 80}},
                                         {"Left", {0, 75}},  {"Right", {0, 77}}, {"PgUp", {0, 73}},  {"PgDn", {0, 81}},
                                         {"Home", {0, 71}},  {"End", {0, 79}},   {"enter", {13}},    {"Bogus", {}},
                                         {"Ctrl+Z", {26}},   {"ctrl+y", {25}}}) {
    EXPECT_EQ(plat::key_bytes_for_name(c.name), c.bytes) << c.name;
  }
}

TEST(HeadlessScript, BadLinesAreReportedWithTheirNumber) {
  for (const char* bad : {"key Bogus", "mouse 1", "click Q", "wait -1", "wait soon", "shot", "jump 3", "type \x01"}) {
    try {
      // The comment and the blank line do nothing but still count, so the bad line is number 3 and
      // the message must contain ":3:".
      make(std::string("# comment\n\n") + bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(":3:"), std::string::npos) << e.what();
    }
  }
}

TEST(HeadlessScript, AUsedUpScriptEndsAPollingProgramWithStatus3) {
  auto p = make("key X\n");
  EXPECT_EQ(flush_then_wait(p), 'X');
  long polls = 0;
  // Nothing in the loop breaks out of it, so the exception is the only way to the end. The rounds
  // counted until then must not exceed the idle limit.
  EXPECT_EQ(exit_status([&] {
              for (;;) {
                ++polls;
                p.key_waiting();
                p.mouse_presses(plat::kLeft);
              }
            }),
            3);
  EXPECT_LE(polls, plat::ScriptRunner::kIdlePolls);
  EXPECT_EQ(p.log().back(), "end-of-script");
}

TEST(HeadlessScript, PausingProgramRunsOnToItsOwnEnd) {
  // A timed show keeps polling between pauses; it is not waiting for a person.
  auto p = make("");
  // The script is empty, so without the pauses these 300,000 polls would count as idling. The
  // clock must show exactly 300 times 10 ms, which means that polling for keys adds no time here.
  for (int i = 0; i < 300; ++i) {
    for (int k = 0; k < 1000; ++k) p.key_waiting();
    p.pause_ms(10);
  }
  EXPECT_EQ(p.now_ms(), 3000u);
}

TEST(HeadlessScript, WaitMovesTheClockWhenTheProgramWaits) {
  HeadlessConfig cfg;
  cfg.script_text = "wait 1000\nkey A\nwait 500\n";
  cfg.start_ticks = 100;
  HeadlessPlatform p(cfg);
  EXPECT_EQ(p.ticks(), 100u);
  EXPECT_EQ(flush_then_wait(p), 'A');
  EXPECT_EQ(p.now_ms(), 1000u);
  // The clock runs at about 18.2 ticks a second, so 1000 ms add 18 whole ticks to the starting
  // 100.
  EXPECT_EQ(p.ticks(), 118u);
  // A tone lasts as long as a pause: 1000 + 250 + 250 gives 1500. The script's second wait is not
  // used up by either, since the program is not asking for input.
  p.pause_ms(250);
  p.tone(440, 250);
  EXPECT_EQ(p.now_ms(), 1500u);
  EXPECT_EQ(p.log().back(), "tone 440 250");
  EXPECT_EQ(exit_status([&] { p.read_key(); }), 3);
  EXPECT_EQ(p.now_ms(), 2000u) << "the trailing wait is carried out before the script counts as used up";
}

TEST(HeadlessClock, TicksWrapAtMidnight) {
  auto p = make("");
  // The default start is noon. Multiplying by 182 before dividing by 10 keeps the sum in whole
  // numbers and gives 786240 ticks.
  EXPECT_EQ(p.ticks(), 12u * 3600 * 182 / 10);
  // A day has 1573040 ticks here, slightly more than 18.2 times 86400, so noon in ticks comes out
  // as 43184 seconds and not 43200. The product does not fit in 32 bits, hence the LL.
  EXPECT_EQ(p.seconds_since_midnight(), static_cast<int>(786240LL * 86400 / 1573040)) << "the tick count's own day length";
  p.set_ticks(HeadlessPlatform::kTicksPerDay - 2);
  // 1000 ms are 18 ticks. Two of them reach midnight, where the count starts again at 0, and 16
  // remain.
  p.pause_ms(1000);
  EXPECT_EQ(p.ticks(), 16u);
  EXPECT_LT(p.seconds_since_midnight(), 2);
}

TEST(HeadlessClock, SpinningOnTheClockAloneStillSeesItMove) {
  auto p = make("");
  const uint32_t t0 = p.ticks();
  // Nothing here pauses or asks for a key, so reading the ticks must itself move the clock, or the
  // loop would never end. Two ticks are about 110 ms.
  while (p.ticks() < t0 + 2) {
  }
  EXPECT_GE(p.now_ms(), 100u);
}

TEST(HeadlessMouse, MoveAndClickAreTakenUpInMenuOrder) {
  auto p = make("mouse 100 50\nclick\nmouse 700 -4\nclick R\nkey Q\n");
  ASSERT_TRUE(p.mouse_reset());
  p.mouse_limits_x(0, 635);
  p.mouse_limits_y(0, 475);
  std::vector<std::string> seen;
  int last_x = -1, last_y = -1;
  // A menu: keyboard first, then the pointer, then the buttons.
  for (int guard = 0; guard < 1000 && seen.size() < 3; ++guard) {
    // A key ends the round at once, so the mouse is asked only when no key is waiting.
    if (p.key_waiting()) {
      seen.push_back("key " + std::string(1, static_cast<char>(p.read_key())));
      continue;
    }
    // The pointer is read before the buttons, so an entry sets the place stored with a press
    // beside the place the menu last saw. They agree only if a click is not released before the
    // menu has seen the move.
    const auto pos = p.mouse_position();
    last_x = pos.x;
    last_y = pos.y;
    for (int b : {plat::kLeft, plat::kMiddle, plat::kRight}) {
      const auto pr = p.mouse_presses(b);
      if (pr.count > 0)
        seen.push_back("press " + std::to_string(b) + " at " + std::to_string(pr.x) + "," + std::to_string(pr.y) +
                       " seen at " + std::to_string(last_x) + "," + std::to_string(last_y));
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "press 0 at 100,50 seen at 100,50");
  EXPECT_EQ(seen[1], "press 1 at 635,0 seen at 635,0") << "the pointer stays inside its limits";
  EXPECT_EQ(seen[2], "key Q");
  // A scripted click is a press and a release, so no button stays down.
  EXPECT_EQ(p.mouse_position().buttons, 0);
}

TEST(HeadlessMouse, ShowHideCounterAndNoMouse) {
  auto p = make("click\nkey K\n", /*mouse=*/false);
  EXPECT_FALSE(p.mouse_reset());
  // The pointer starts hidden at -1. The first show brings the counter to 0 and the second changes
  // nothing, so two hides lead to -2.
  EXPECT_EQ(p.mouse_show_counter(), -1);
  p.mouse_show();
  p.mouse_show();
  EXPECT_EQ(p.mouse_show_counter(), 0) << "show stops at 0";
  p.mouse_hide();
  p.mouse_hide();
  EXPECT_EQ(p.mouse_show_counter(), -2);
  // Without a mouse the click passes unseen and the key still comes.
  EXPECT_EQ(flush_then_wait(p), 'K');
  EXPECT_EQ(p.mouse_presses(plat::kLeft).count, 0);
}

TEST(HeadlessMouse, AClickTheProgramNeverAsksForIsPassedOver) {
  auto p = make("click\nkey Z\n");
  p.mouse_reset();
  // This loop asks only for keys. A click that waited to be collected would block the key behind
  // it for good.
  EXPECT_EQ(flush_then_wait(p), 'Z');
}

TEST(HeadlessLog, TextMergeRuleAndEscapes) {
  // A character is 8 pixels wide, so "NAM" drawn from 40 ends at 64. A text extends the last log
  // line only if it starts at that end with the same row, colour and size, and nothing else was
  // logged since.
  auto p = make("");
  auto& s = p.screen();
  s.text(40, 4, 1, "NAM");
  s.text(64, 4, 1, "E");   // exactly at the end: extends
  s.text(72, 4, 2, "!");   // other colour: new line
  s.text(80, 4, 2, "");    // nothing drawn, nothing logged
  s.text(80, 4, 2, "?");   // extends the "!" line
  s.text(100, 100, 4, "BIG", 4);
  s.text(196, 100, 4, "GER", 4);  // magnified: 32 per character
  s.text(10, 20, 3, "A");
  p.tone(1000, 50);
  s.text(18, 20, 3, "B");  // something logged in between: new line
  // Quotes and backslashes get a backslash in the log, and bytes outside printable ASCII become \x
  // with two capital hex digits. This keeps each entry on one line.
  s.text(10, 30, 3, "q\"\\\x7f\xe9");
  const std::vector<std::string> want = {
      "text 40 4 1 \"NAME\"",    "text 72 4 2 \"!?\"",  "text 100 100 4 \"BIGGER\" x4",
      "text 10 20 3 \"A\"",      "tone 1000 50",        "text 18 20 3 \"B\"",
      "text 10 30 3 \"q\\\"\\\\\\x7F\\xE9\""};
  EXPECT_EQ(p.log(), want);
}

TEST(HeadlessLog, LogFileMatchesMemoryAndExecEnds) {
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "qet_headless_log.txt";
  {
    HeadlessConfig cfg;
    cfg.log_path = path;
    HeadlessPlatform p(cfg);
    p.screen().text(0, 0, 1, "AB");
    p.screen().text(16, 0, 1, "C");
    EXPECT_EQ(exit_status([&] { p.exec("hublan.exe", {"two words", "x"}); }), 0);
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string content;
    for (int c; (c = std::fgetc(f)) != EOF;) content += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(content, "text 0 0 1 \"ABC\"\nexec hublan \"two words\" x\n");
  }
  std::remove(path.c_str());
}

TEST(HeadlessLog, FileIsWrittenInBlocksWhenTheProgramWaitsAndMergesStayExact) {
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "qet_block_log.txt";
  auto content = [&] {
    std::FILE* f = std::fopen(path.c_str(), "r");
    std::string c;
    if (!f) return std::string("<missing>");
    for (int ch; (ch = std::fgetc(f)) != EOF;) c += static_cast<char>(ch);
    std::fclose(f);
    return c;
  };
  {
    HeadlessConfig cfg;
    cfg.log_path = path;
    cfg.script_text = "key A\nkey B\n";
    HeadlessPlatform p(cfg);
    p.screen().text(0, 0, 1, "NAME:");
    p.tone(440, 10);
    p.screen().text(8, 8, 2, "A");
    EXPECT_EQ(content(), "") << "nothing is written while the program draws";
    p.read_key();
    EXPECT_EQ(content(), "text 0 0 1 \"NAME:\"\ntone 440 10\ntext 8 8 2 \"A\"\n");
    // A name echoed a key at a time: the line already in the file is extended, not repeated.
    p.screen().text(16, 8, 2, "BC");
    p.key_waiting();
    p.read_key();
    p.screen().text(32, 8, 2, "D");
    EXPECT_EQ(content(), "text 0 0 1 \"NAME:\"\ntone 440 10\ntext 8 8 2 \"ABC\"\n");
    EXPECT_EQ(exit_status([&] { p.exec("hublan", {}); }), 0);
    EXPECT_EQ(content(), "text 0 0 1 \"NAME:\"\ntone 440 10\ntext 8 8 2 \"ABCD\"\nexec hublan\n");
    EXPECT_EQ(p.log().size(), 4u);
  }
  std::remove(path.c_str());
}

TEST(HeadlessLog, PrintIsLoggedAndDelivered) {
  const std::string out = ::testing::TempDir() + std::to_string(::getpid()) + "qet_printer.txt";
  std::remove(out.c_str());
  setenv("QET_PRINTER", out.c_str(), 1);
  {
    auto p = make("");
    p.print("UNITS\n");
    p.print("END\n");
    EXPECT_EQ(p.log().back(), "print \"END\\x0A\"");
  }
  std::FILE* f = std::fopen(out.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[64] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "UNITS\nEND\n");
  std::remove(out.c_str());
  const std::string piped = ::testing::TempDir() + std::to_string(::getpid()) + "qet_piped.txt";
  setenv("QET_PRINTER", ("|cat > " + piped).c_str(), 1);
  {
    auto p = make("");
    p.print("PIPED");
  }
  f = std::fopen(piped.c_str(), "r");
  ASSERT_NE(f, nullptr);
  const size_t m = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, m), "PIPED");
  std::remove(piped.c_str());
  unsetenv("QET_PRINTER");
}

using qet_test::PngData;
using qet_test::read_png;

TEST(HeadlessShot, WritesA16EntryPalettePngOfColourIndices) {
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "qet_shot.png";
  auto p = make("key A\nshot " + path + "\n");
  auto& s = p.screen();
  s.set_palette(0, 63);
  s.set_palette(15, 0);
  EXPECT_EQ(flush_then_wait(p), 'A');
  s.bar(0, 0, 9, 9, 4);
  s.put_pixel(639, 479, 15);
  EXPECT_EQ(exit_status([&] { p.read_key(); }), 3);
  EXPECT_EQ(p.log().front(), "shot " + path);
  PngData d;
  ASSERT_TRUE(read_png(path, d));
  EXPECT_EQ(d.w, 640);
  EXPECT_EQ(d.h, 480);
  EXPECT_EQ(d.bit_depth, 8);
  EXPECT_EQ(d.colour_type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(d.palette_entries, 16);
  EXPECT_EQ(d.palette[0].red, 255);
  EXPECT_EQ(d.palette[15].green, 0);
  EXPECT_EQ(d.palette[4].red, 0xAA);
  EXPECT_EQ(d.px[0], 4);
  EXPECT_EQ(d.px[10], 0);
  EXPECT_EQ(d.px.back(), 15);
  std::remove(path.c_str());
}

TEST(HeadlessShot, AnUnwritableShotIsAnError) {
  auto p = make("shot /nonexistent-dir/x.png\n");
  // This poll must return normally. The shot is taken at the next one, and its failure comes as a
  // runtime_error and not as a ProgramExit.
  p.key_waiting();
  EXPECT_THROW(p.key_waiting(), std::runtime_error);
}

TEST(RunProgram, StatusesAndExitLine) {
  const std::string log = ::testing::TempDir() + std::to_string(::getpid()) + "qet_run.log";
  const std::string script = ::testing::TempDir() + std::to_string(::getpid()) + "qet_run.script";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("key A\n", f);
    std::fclose(f);
  }
  std::vector<std::string> args_seen;
  auto run = [&](std::vector<std::string> args, auto body) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return plat::run_program(static_cast<int>(args.size()), argv.data(), "TESTPROG", body);
  };
  EXPECT_EQ(run({"prog", "--headless", "--script", script, "--log", log, "GAME", "x"},
                [&](plat::Platform& p, const std::vector<std::string>& rest) {
                  args_seen = rest;
                  p.read_key();
                  p.read_key();
                }),
            3);
  EXPECT_EQ(args_seen, (std::vector<std::string>{"GAME", "x"}));
  std::FILE* f = std::fopen(log.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string content;
  for (int c; (c = std::fgetc(f)) != EOF;) content += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(content, "end-of-script\nexit 3\n");
  EXPECT_EQ(run({"prog", "--headless"}, [](plat::Platform&, const std::vector<std::string>&) {}), 0);
  EXPECT_EQ(run({"prog", "--headless"}, [](plat::Platform& p, const std::vector<std::string>&) { p.exit(7); }), 7);
  EXPECT_EQ(run({"prog", "--headless"},
                [](plat::Platform&, const std::vector<std::string>&) { throw std::runtime_error("boom"); }),
            1);
  EXPECT_EQ(run({"prog", "--headless", "--script"}, [](plat::Platform&, const std::vector<std::string>&) {}), 1);
  EXPECT_EQ(run({"prog", "--headless", "--script", "/nonexistent/script"},
                [](plat::Platform&, const std::vector<std::string>&) {}),
            1);
  std::remove(log.c_str());
  std::remove(script.c_str());
}

TEST(Options, LeadingOptionsThenTheProgramsOwn) {
  // Options end at the first word that is not one, here AB. The second --headless comes after it
  // and is passed on to the program.
  std::vector<std::string> args = {"prog", "--scale=2", "--fullscreen", "--headless", "--pixel-perfect",
                                   "--log", "l.txt", "AB", "--headless"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  const plat::Options o = plat::parse_options(static_cast<int>(argv.size()), argv.data());
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scale, 2);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.pixel_perfect);
  EXPECT_EQ(o.log, "l.txt");
  EXPECT_EQ(o.rest, (std::vector<std::string>{"AB", "--headless"}));
  // Zero and 9 are outside the accepted range, and x is not a number.
  for (const char* bad : {"--scale=0", "--scale=x", "--scale=9"}) {
    std::vector<std::string> a2 = {"prog", bad};
    std::vector<char*> v2;
    for (auto& a : a2) v2.push_back(a.data());
    EXPECT_THROW(plat::parse_options(2, v2.data()), std::invalid_argument) << bad;
  }
}

TEST(HeadlessShot, RelativeNamesMeanTheStartingDirectory) {
  // The starting directory is a temporary one, so the shot never lands in the tree the tests run in.
  const qet_test::TempDir home("qet_shot_start");
  const std::string start = plat::files::current_dir();
  const std::string elsewhere = (home.path() / "elsewhere").string();
  std::filesystem::create_directories(elsewhere);
  // The platform is made while start is current, but the shot is taken only in the last read_key,
  // when elsewhere is. The relative name must still lead to start.
  auto p = make("key A\nshot qet_rel_shot.png\n");
  EXPECT_EQ(flush_then_wait(p), 'A');
  ASSERT_TRUE(plat::files::change_dir(elsewhere));
  EXPECT_EQ(exit_status([&] { p.read_key(); }), 3);
  plat::files::change_dir(start);
  EXPECT_TRUE(std::filesystem::exists(start + "/qet_rel_shot.png"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "/qet_rel_shot.png"));
}
