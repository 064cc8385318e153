#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless/headless_platform.h"
#include "recording_platform.h"
#include "toolkit/mouse.h"
#include "toolkit/text_entry.h"

namespace {

plat::HeadlessConfig scripted(const std::string& script) {
  plat::HeadlessConfig cfg;
  cfg.script_text = script;
  return cfg;
}

constexpr int kX = 200, kY = 100;
// Text colour, field colour, accepted class; the 5 matches the bar Entry paints, so an erased
// place blends into the field.
const tk::TextForm kFileManager{14, 5, 0};

// Stops at the first zero, so bytes left behind it do not show here and need a check of their own.
std::string text_of(const tk::Ui& ui) {
  const auto& b = ui.text_array;
  size_t n = 0;
  while (n < b.size() && b[n] != 0) ++n;
  return std::string(b.begin(), b.begin() + n);
}

// p is declared before ui because ui is built on it.
struct Entry {
  plat::HeadlessPlatform p;
  tk::Ui ui;
  explicit Entry(const std::string& script, const char* prefill = "") : p(scripted(script)), ui(p) {
    // The ending zero is not copied; the text ends where the array already holds one.
    std::memcpy(ui.text_array.data(), prefill, std::strlen(prefill));
    // As a caller does: paint the field and show the offered text.
    p.screen().bar(kX, kY, kX + 8 * 50, kY + 8, 5);
    p.screen().text(kX, kY, 14, prefill);
  }
  int run(int length, const tk::TextForm& form = kFileManager) { return tk::edit_text_array(ui, length, kX, kY, form); }
  // Both ends of the range count. Place n covers kX + 8n to kX + 8n + 7, and the rows include the
  // cursor's.
  int count_colour(int colour, int x1, int x2) {
    int n = 0;
    for (int y = kY; y <= kY + 7; ++y)
      for (int x = x1; x <= x2; ++x) n += p.screen().get_pixel(x, y) == colour;
    return n;
  }
};

struct ClassCase {
  int accept;
  const char* typed;
  const char* kept;
};

TEST(TextEntry, EachFormKeepsOnlyItsClassOfCharacters) {
  const ClassCase cases[] = {
      {'N', "1a2 9.", "129"},
      {'A', "a Z~!", "a Z~!"},
      {'L', "[a1`z{ A", "[a`zA"},  // codes 65-122: capitals, the six signs, small letters
      {0, "x{|}/1 ", "x{|}/1 "},
      {'Q', "abc123", ""},
  };
  for (const ClassCase& c : cases) {
    Entry e(std::string("type ") + c.typed + "\nkey Enter\n");
    EXPECT_EQ(e.run(20, tk::TextForm{14, 6, c.accept}), 13) << c.typed;
    EXPECT_EQ(text_of(e.ui), c.kept) << c.typed;
  }
}

TEST(TextEntry, TypedTextIsDrawnOneCharacterAtATimeAfterTheOfferedText) {
  Entry e("type CD\nkey Enter\n", "AB");
  e.run(10);
  EXPECT_EQ(text_of(e.ui), "ABCD");
  bool logged = false;
  for (const auto& line : e.p.log()) logged |= line == "text 200 100 14 \"ABCD\"";  // extends the offered text
  EXPECT_TRUE(logged);
}

// ABC takes three Backspaces; the fourth finds an empty field and changes nothing, so D lands in
// the first place.
TEST(TextEntry, BackspaceErasesBackToTheStartAndNoFurther) {
  Entry e("type C\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype D\nkey Enter\n", "AB");
  EXPECT_EQ(e.run(10), 13);
  EXPECT_EQ(text_of(e.ui), "D");
  EXPECT_EQ(e.ui.text_array[1], 0);
  EXPECT_GT(e.count_colour(14, kX, kX + 7), 0);          // the D
  EXPECT_EQ(e.count_colour(14, kX + 8, kX + 8 * 4), 0);  // B and C gone
}

// With room for three, D and E are dropped, Backspace removes C, X takes its place and Y is
// dropped.
TEST(TextEntry, AFullFieldIgnoresCharactersButTakesBackspace) {
  Entry e("type ABCDE\nkey Backspace\ntype XY\nkey Enter\n");
  e.run(3);
  EXPECT_EQ(text_of(e.ui), "ABX");
  EXPECT_EQ(e.count_colour(14, kX + 24, kX + 48), 0);  // nothing drawn past the field
}

TEST(TextEntry, EscAndExtendedKeysEndTheEntryKeepingTheText) {
  Entry esc("type 12\nkey Esc\n");
  EXPECT_EQ(esc.run(8, tk::TextForm{14, 6, 'N'}), 27);
  EXPECT_EQ(text_of(esc.ui), "12");

  Entry f1("type AB\nkey F1\n");
  EXPECT_EQ(f1.run(8), 0);
  EXPECT_EQ(text_of(f1.ui), "AB");
  ASSERT_TRUE(f1.p.key_waiting());  // the scan code is left for the caller
  EXPECT_EQ(f1.p.read_key(), 59);

  Entry tab("type A\nkey Tab\n");
  EXPECT_EQ(tab.run(8), 9);
}

// A length of 500 is cut to 50 places, and -4 acts as a field with no room, where Enter still ends
// the entry.
TEST(TextEntry, TheFieldNeverOutgrowsTheBuffer) {
  const std::string sixty(60, 'W');
  Entry e("type " + sixty + "\nkey Enter\n");
  EXPECT_EQ(e.run(500), 13);
  EXPECT_EQ(text_of(e.ui), std::string(50, 'W'));
  Entry negative("type AB\nkey Enter\n");
  EXPECT_EQ(negative.run(-4), 13);
  EXPECT_EQ(text_of(negative.ui), "");
}

TEST(TextEntry, LeftoversBehindTheOfferedTextDoNotComeBack) {
  Entry gap("type C\nkey Enter\n");
  const char old[] = "AB\0XY";
  // sizeof copies past the inner zero. C then overwrites that zero at index 2, and X and Y would
  // join the text if they were not cleared.
  std::memcpy(gap.ui.text_array.data(), old, sizeof old);
  gap.run(10);
  EXPECT_EQ(text_of(gap.ui), "ABC");
  EXPECT_EQ(gap.ui.text_array[3], 0);
  EXPECT_EQ(gap.ui.text_array[4], 0);

  Entry longer("type Z\nkey Enter\n", "ABCDEF");
  longer.run(3);
  EXPECT_EQ(text_of(longer.ui), "ABC");
}

TEST(TextEntry, TheCursorWaitsUnderTheNextPlaceAndIsErasedAfter) {
  tktest::RecordingPlatform p;
  tk::Ui ui(p);
  std::memcpy(ui.text_array.data(), "AB", 2);
  p.keys = {'C', 13};
  std::vector<int> under;  // the colour under the cursor's next place at each key wait
  p.on_read_key = [&] {
    // The number of earlier waits gives the place: 2 after AB, then 3 after C.
    const int cx = kX + 8 * static_cast<int>(under.size() + 2);
    under.push_back(p.screen().get_pixel(cx, kY + 6) * 100 + p.screen().get_pixel(cx + 7, kY + 7) * 10 +
                    p.screen().get_pixel(cx + 8, kY + 6));
  };
  tk::edit_text_array(ui, 10, kX, kY, tk::TextForm{14, 5, 'A'});
  EXPECT_EQ(under, (std::vector<int>{14 * 100 + 14 * 10 + 0, 14 * 100 + 14 * 10 + 0}));
  // No field was painted in this test, so the 5 comes from the routine erasing its cursor.
  EXPECT_EQ(p.screen().get_pixel(kX + 24, kY + 6), 5);
}

TEST(TextEntry, AClickDuringTheEntryIsDroppedWhenItEnds) {
  // The first click falls on the entry, which takes only keys; the second is for the screen after it.
  Entry e("click\ntype AB\nkey Enter\nmouse 10 20\nclick\n");
  tk::initialize_mouse(e.ui);
  EXPECT_EQ(e.run(10), 13);
  EXPECT_EQ(text_of(e.ui), "AB");
  EXPECT_EQ(tk::mouse_click(e.ui, 'A'), 'N');
  int polls = 0;
  while (tk::mouse_click(e.ui, 'A') == 'N' && polls < 100) ++polls;
  EXPECT_LT(polls, 100);
  EXPECT_EQ(e.ui.out.cx, 10);  // the later click, where it was made
}

TEST(TextEntry, DrawTextCursorIsTwoRowsOfEightInTextOrFieldColour) {
  for (int flag : {1, 0}) {
    tktest::RecordingPlatform p;
    tk::Ui ui(p);
    p.screen().clear(9);
    tk::draw_text_cursor(ui, flag, 40, 50, 14, 5);
    const int c = flag ? 14 : 5;
    EXPECT_EQ(p.screen().get_pixel(40, 50), c);
    EXPECT_EQ(p.screen().get_pixel(47, 51), c);
    // The neighbours on all four sides must keep the cleared 9.
    EXPECT_EQ(p.screen().get_pixel(48, 50), 9);
    EXPECT_EQ(p.screen().get_pixel(39, 51), 9);
    EXPECT_EQ(p.screen().get_pixel(40, 52), 9);
    EXPECT_EQ(p.screen().get_pixel(40, 49), 9);
  }
}

}  // namespace
