// The program shell: whole keys, the waits for a key or a click in their forms, message boxes, text entry.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "recording_platform.h"
#include "scripted_shell.h"
#include "toolkit/shell.h"

namespace {

struct Fixture : tktest::ScriptedShell {
  using ScriptedShell::ScriptedShell;
  // Whatever the script still holds: the next key read whole, or end-of-script.
  int next_key() {
    try {
      return tk::read_key(sh.ui);
    } catch (const plat::ProgramExit&) {
      return -1;
    }
  }
};

TEST(Shell, KeysArriveWholeAsOneType) {
  Fixture r("key F1\nkey Up\nkey PgDn\nkey x\nkey Enter\n");
  EXPECT_EQ(tk::read_key(r.sh.ui), tk::kF1);
  const tk::Key up = tk::read_key(r.sh.ui);
  EXPECT_EQ(up, tk::kUp);
  EXPECT_TRUE(tk::is_extended(up));
  EXPECT_EQ(tk::scan_of(up), tk::UP);
  EXPECT_EQ(tk::read_key(r.sh.ui), tk::kPgDnKey);
  EXPECT_EQ(tk::read_key(r.sh.ui), 'x');
  EXPECT_FALSE(tk::is_extended(tk::kEnter));
  EXPECT_EQ(tk::read_key(r.sh.ui), tk::kEnter);
}

TEST(Shell, PollInputGivesKeysThenLeftAndRightPresses) {
  Fixture r("click R\nclick L\nkey Down\n");
  std::vector<int> got;
  while (got.size() < 3) {
    const tk::Key k = tk::poll_input(r.sh.ui);
    if (k != tk::kNoKey) got.push_back(k);
  }
  EXPECT_EQ(got, (std::vector<int>{tk::kRightClick, tk::kLeftClick, tk::kDown}));
}

struct WaitCase {
  const char* name;
  tk::WaitForm form;
  const char* script;
  int next;  // the key read after the wait ended, -1 none left
};

TEST(Shell, WaitForAKeyOrAClickInEachForm) {
  const WaitCase cases[] = {
      // A key answers and is taken whole: the scan code of F1 does not reach the next reader.
      {"plain", {}, "key F1\nkey a\n", 'a'},
      {"click", {}, "click M\nkey a\n", 'a'},
      // Only the named buttons answer: a middle press goes by, the key after it answers.
      {"left and right", {.buttons = "LR"}, "click M\nkey b\nkey a\n", 'a'},
      // Keys only: a press does nothing.
      {"keys only", {.buttons = ""}, "click L\nkey b\nkey a\n", 'a'},
  };
  for (const WaitCase& c : cases) {
    Fixture r(c.script);
    tk::wait_key_or_click(r.sh.ui, c.form);
    EXPECT_EQ(r.next_key(), c.next) << c.name;
  }
}

TEST(Shell, KeysTypedAheadOfTheAnswerGoWithItWhenTheFormSaysSo) {
  for (bool flush : {false, true}) {
    tktest::RecordingPlatform p;
    tk::Ui ui(p);
    p.keys = {0, 59, 'b', 'a'};
    tk::wait_key_or_click(ui, {.flush_after = flush});
    EXPECT_EQ(p.keys.size(), flush ? 0u : 2u);
  }
}

TEST(Shell, TheWaitSaysWhatAnsweredItAndCanTakeAPressWithTheKey) {
  for (bool drop : {false, true}) {
    tktest::RecordingPlatform p;
    tk::Ui ui(p);
    ui.mouse = 'Y';
    p.keys = {0, 72};
    p.presses[0].count = 1;  // pressed while the key was typed
    EXPECT_EQ(tk::wait_key_or_click(ui, {.drop_press_with_key = drop, .pointer = drop}), tk::kUp);
    EXPECT_EQ(p.presses[0].count, drop ? 0 : 1);
    // The pointer, when the form shows it, is up for the wait only.
    const bool shown_first = !p.calls.empty() && p.calls.front() == "show";
    EXPECT_EQ(shown_first, drop);
    EXPECT_EQ(p.shown, -1);  // hidden again
  }
  Fixture r("click L\nkey a\n");
  EXPECT_EQ(tk::wait_key_or_click(r.sh.ui), tk::kNoKey);
  EXPECT_EQ(r.next_key(), 'a');
}

TEST(Shell, APressOrKeysFromBeforeTheWaitDoNotAnswerIt) {
  Fixture r("click L\nkey q\nkey a\nkey b\n");
  // The press and the q come before the box opens.
  while (!r.p.key_waiting()) {
  }
  tk::wait_key_or_click(r.sh.ui, {.flush_first = true, .drop_earlier_press = true});
  // q was dropped with the flush, the press was dropped, a answered.
  EXPECT_EQ(r.next_key(), 'b');
}

TEST(Shell, AMessageBoxShowsItsLinesUntilAKeyAndPutsTheScreenBack) {
  Fixture r("key Enter\n");
  r.p.screen().bar(0, 0, 639, 479, 3);
  const tk::Panel box{.box = {100, 200, 540, 260},
                      .style = {.fill = 1, .frame = 9},
                      .title = tk::PanelText{"SOMETHING WENT WRONG", 212},
                      .lines = {{"HIT ANY KEY...", 242, 10}}};
  tk::message_box(r.sh.ui, box, {});
  EXPECT_TRUE(r.logged("text 240 212 9 \"SOMETHING WENT WRONG\""));
  EXPECT_TRUE(r.logged("text 264 242 10 \"HIT ANY KEY...\""));
  EXPECT_EQ(r.p.screen().get_pixel(320, 230), 3);
  EXPECT_EQ(r.p.screen().get_pixel(100, 200), 3);
}

TEST(Shell, EnterTextGoesOnPastExtendedKeysUntilEnterOrEsc) {
  for (const auto& [script, end, text] : {std::tuple{"type ab\nkey F1\nkey Up\ntype c\nkey Enter\n", tk::kEnter, "abc"},
                                          std::tuple{"type ab\nkey Tab\nkey Esc\n", tk::kEsc, "ab"}}) {
    Fixture r(script);
    EXPECT_EQ(tk::enter_text(r.sh.ui, 10, 100, 100, {14, 5, 'A'}), end);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.sh.ui.text_array.data())), text);
  }
}

TEST(Shell, EditLineTypesAtTheEndKeepsToItsLimitAndFilterAndEndsOnAnyControlKey) {
  Fixture r("type ab:c{de\nkey Backspace\nkey F2\n");
  std::string text = "x";
  const tk::LineForm form{.max = 5, .x = 100, .y = 50, .text_colour = 14, .field_colour = 5,
                          .accept = [](char c) { return c != ':' && c != '{'; }};
  r.p.screen().bar(100, 50, 200, 57, 5);
  EXPECT_EQ(tk::edit_line(r.sh.ui, text, form), tk::kF2);
  // x a b c d fill the five places; e is ignored; Backspace takes the d.
  EXPECT_EQ(text, "xabc");
  EXPECT_TRUE(r.logged("text 100 50 14 \"xabcd\""));
  // The cell of the removed character is the field colour again.
  for (int y = 50; y < 58; ++y)
    for (int x = 132; x < 140; ++x) EXPECT_EQ(r.p.screen().get_pixel(x, y), 5) << x << "," << y;
}

TEST(Shell, TheShellBindsItsSlotsWithThePalette) {
  Fixture r("");
  r.sh.use_palette(tk::kSymbolMenuPalette);
  EXPECT_EQ(r.sh.white, tk::kSymbolMenuPalette.slots.white);
  EXPECT_EQ(r.sh.slots(), tk::kSymbolMenuPalette.slots);
}

}  // namespace
