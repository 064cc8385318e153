// The paged list on a headless screen, laid out as the suite's class list (one column of 15) and as its
// symbol picker (two columns of 10).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/paged_list.h"

namespace {

constexpr int kFill = 1;

struct Harness {
  plat::HeadlessPlatform p;
  tk::Ui ui;
  std::vector<int> current;  // what on_current saw
  explicit Harness(const std::string& script) : p(cfg(script)), ui(p) { tk::initialize_mouse(ui); }
  static plat::HeadlessConfig cfg(const std::string& script) {
    plat::HeadlessConfig c;
    c.script_text = script;
    return c;
  }
  tk::ListHooks hooks(tk::Rect box) {
    tk::ListHooks h;
    h.draw_page = [this, box](tk::PagedList&) { tk::draw_box(ui.scr(), box, {.fill = kFill, .frame = 11}); };
    h.draw_entry = [this](int i, int x, int y) {
      ui.scr().bar(x, y, x + 80, y + 7, kFill);
      ui.scr().text(x, y, 10, "ENTRY " + std::to_string(i));
    };
    h.on_current = [this](int i) { current.push_back(i); };
    return h;
  }
  bool logged(const std::string& needle) const {
    return std::any_of(p.log().begin(), p.log().end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  }
};

// The class list's places: rows at y 30 + 20 i, DONE / PGUP / PGDN / ADD NEW at y 330.
tk::PagedList class_list(Harness& h, int count, bool add_new = true) {
  tk::ListLayout l;
  l.rows = 15;
  l.columns = {{.text_x = 110, .band_x1 = 104, .band_x2 = 396, .ptr_x1 = 100, .ptr_x2 = 400}};
  l.row_y0 = 30;
  l.row_dy = 20;
  l.band_dy1 = -2;
  l.band_dy2 = 9;
  l.ptr_origin = 28;
  l.ptr_y1 = 28;
  l.ptr_y2 = 327;
  auto item = [](const char* label, int x, int px1, int px2, int code, tk::FooterRole role, int key) {
    return tk::FooterItem{.label = label, .x = x, .y = 330, .band = {x - 4, 328, x + 4 + 8 * 7, 339},
                          .pointer = {px1, 328, px2, 345}, .code = code, .role = role, .key = key};
  };
  std::vector<tk::FooterItem> footer = {
      item("DONE", 110, 100, 154, -1, tk::FooterRole::Choice, tk::F1),
      item("PGUP", 169, 155, 214, 0, tk::FooterRole::PrevPage, 0),
      item("PGDN", 228, 215, 273, 0, tk::FooterRole::NextPage, 0),
      item("ADD NEW", 287, 274, 400, -2, tk::FooterRole::Choice, tk::F2),
  };
  footer[3].offered = add_new;
  return tk::PagedList(h.ui, l, footer, count, h.hooks({100, 25, 400, 345}));
}

struct Case {
  const char* script;
  int chosen;
};

// Each script run on a fresh list opened on its first entry.
template <size_t N>
void expect_choices(const Case (&cases)[N], const std::function<tk::PagedList(Harness&)>& make) {
  for (const Case& c : cases) {
    Harness h(c.script);
    auto list = make(h);
    list.open(tk::ListPos::entry(0));
    EXPECT_EQ(list.run(), c.chosen) << c.script;
  }
}

TEST(PagedList, KeysMoveThroughRowsFooterAndPages) {
  const Case cases[] = {
      {"key Enter\n", 0},
      {"key Down\nkey Down\nkey Enter\n", 2},
      {"key Right\nkey Left\nkey Right\nkey Enter\n", 1},  // one column: Left and Right move along the rows
      {"key PgDn\nkey Enter\n", 15},
      {"key PgDn\nkey PgDn\nkey PgDn\nkey Enter\n", 30},  // the last page stays
      {"key PgDn\nkey PgUp\nkey PgUp\nkey Enter\n", 0},
      {"key End\nkey Enter\n", 30},
      {"key End\nkey Home\nkey Enter\n", 0},
      {"key Up\nkey Enter\n", -1},                // from the first row to DONE
      {"key End\nkey Down\nkey Enter\n", -1},     // past the last row to DONE
      {"key End\nkey Down\nkey Up\nkey Enter\n", 30},  // from the footer back to the last row
      {"key F1\n", -1},
      {"key Down\nkey F2\n", -2},
      {"key Up\nkey Right\nkey Enter\nkey Enter\n", 15},  // DONE, then PGDN (PGUP is not shown), a page on
      {"key Up\nkey Left\nkey Enter\n", -2},     // the footer wraps from DONE to ADD NEW
      {"key PgDn\nkey Up\nkey Right\nkey Enter\nkey Enter\n", 0},  // PGUP shown on page two
      {"key Esc\nkey x\nkey F3\nkey Enter\n", 0},  // ignored
  };
  expect_choices(cases, [](Harness& h) { return class_list(h, 31); });
}

TEST(PagedList, ItemsNotOfferedOrNotApplicableAreSkipped) {
  const Case cases[] = {
      {"key F2\nkey Enter\n", 0},               // no ADD NEW: F2 means nothing
      {"key Up\nkey Left\nkey Enter\nkey Enter\n", 15},  // DONE wraps to PGDN
      {"key PgUp\nkey Home\nkey Enter\n", 0},
  };
  expect_choices(cases, [](Harness& h) { return class_list(h, 31, false); });
  // A list that fits one page shows neither PGUP nor PGDN.
  Harness h("key Up\nkey Right\nkey Enter\n");
  auto list = class_list(h, 3);
  list.open(tk::ListPos::entry(0));
  EXPECT_EQ(list.run(), -2);
  EXPECT_FALSE(h.logged("PGDN"));
  EXPECT_FALSE(h.logged("PGUP"));
}

TEST(PagedList, OpensOnThePageOfTheRememberedEntryAndDrawsOnlyThatPage) {
  Harness h("key Enter\n");
  auto list = class_list(h, 31);
  list.open(tk::ListPos::entry(17));
  EXPECT_EQ(list.first(), 15);
  EXPECT_EQ(list.run(), 17);
  EXPECT_TRUE(h.logged("text 110 30 10 \"ENTRY 15\""));
  EXPECT_TRUE(h.logged("text 110 310 10 \"ENTRY 29\""));
  EXPECT_FALSE(h.logged("\"ENTRY 14\""));
  EXPECT_FALSE(h.logged("\"ENTRY 30\""));
  EXPECT_TRUE(h.logged("text 169 330 10 \"PGUP\""));
  EXPECT_TRUE(h.logged("text 228 330 10 \"PGDN\""));

  // An empty list opens on the item asked for; an entry that is not there gives the first shown item.
  Harness e("key Enter\n");
  auto empty = class_list(e, 0);
  empty.open(tk::ListPos::entry(0));
  EXPECT_EQ(empty.cursor(), tk::ListPos::item(0));
  empty.open(tk::ListPos::item(3));
  EXPECT_EQ(empty.run(), -2);
}

TEST(PagedList, TheCursorIsTheInvertedBandOfItsRow) {
  Harness h("key Down\nkey Enter\n");
  auto list = class_list(h, 5);
  list.open(tk::ListPos::entry(0));
  ASSERT_EQ(list.run(), 1);
  const auto& s = h.p.screen();
  EXPECT_EQ(s.get_pixel(300, 49), kFill ^ 15);  // row 1's band (48-59)
  EXPECT_EQ(s.get_pixel(104, 59), kFill ^ 15);
  EXPECT_EQ(s.get_pixel(300, 60), kFill);
  EXPECT_EQ(s.get_pixel(300, 29), kFill);       // row 0 put back
  EXPECT_EQ(h.current, (std::vector<int>{0, 1}));
  EXPECT_EQ(h.p.mouse_show_counter(), -1);      // the pointer hidden again
}

TEST(PagedList, ThePointerHighlightsAndAClickChooses) {
  const Case cases[] = {
      {"mouse 200 70\nclick\n", 2},           // (70 - 28) div 20
      {"mouse 200 28\nclick\n", 0},
      {"mouse 200 327\nclick\n", 14},
      {"mouse 120 335\nclick\n", -1},          // DONE
      {"mouse 300 335\nclick\n", -2},          // ADD NEW
      {"mouse 240 335\nclick\nkey Enter\n", 15},  // PGDN turns the page
      {"mouse 180 335\nclick\nkey Enter\n", 0},   // PGUP is not shown on the first page
      {"mouse 200 70\nmouse 500 70\nkey Enter\n", 2},  // off the list: the highlight stays
      {"key End\nmouse 200 70\nclick\n", 30},  // no entry in that row on the last page
  };
  expect_choices(cases, [](Harness& h) { return class_list(h, 31); });
}

TEST(PagedList, ARestingPointerDoesNotPullTheCursorBack) {
  Harness h("mouse 200 70\nkey Down\nkey Enter\n");
  auto list = class_list(h, 31);
  list.open(tk::ListPos::entry(0));
  EXPECT_EQ(list.run(), 3);
}

TEST(PagedList, StaysOpenForListsThatActOnAPickAndGoOn) {
  Harness h("key Enter\nkey Down\nkey Enter\nkey F1\n");
  auto list = class_list(h, 20);
  list.open(tk::ListPos::entry(0));
  std::vector<int> picks;
  for (int pick = list.run(); pick >= 0; pick = list.run()) {
    picks.push_back(pick);
    list.redraw_entry(pick);
    // The redrawn entry keeps its band.
    EXPECT_EQ(h.p.screen().get_pixel(300, 29 + 20 * (pick % 15)), kFill ^ 15);
    list.move_to(tk::ListPos::entry(pick + 15));  // onto the next page (past the end: the footer)
  }
  EXPECT_EQ(picks, (std::vector<int>{0, 16}));

  // A grown list is drawn again with its new entry.
  Harness g("key End\nkey Enter\n");
  auto grown = class_list(g, 2);
  grown.open(tk::ListPos::entry(0));
  grown.set_count(3);
  EXPECT_TRUE(g.logged("\"ENTRY 2\""));
  EXPECT_EQ(grown.run(), 2);
}

TEST(PagedList, TurningBackCanLandOnThePreviousPagesLastRow) {
  Harness h("key PgDn\nkey PgUp\nkey Enter\n");
  tk::ListLayout l;
  l.rows = 15;
  l.columns = {{.text_x = 110, .band_x1 = 104, .band_x2 = 316}};
  l.row_y0 = 30;
  l.back_to_last_row = true;
  tk::PagedList list(h.ui, l, {tk::FooterItem{.label = "QUIT", .x = 110, .y = 330}}, 20, h.hooks({100, 25, 320, 345}));
  list.open(tk::ListPos::entry(0));
  EXPECT_EQ(list.run(), 14);
}

// The symbol picker: two columns of 10, entry k at x 135 (k < 10) or 245, y 55 + 12 (k mod 10);
// PGDN, PGUP, NEW, DONE along y 180, Down from the last entry to DONE.
tk::PagedList two_columns(Harness& h, int count) {
  tk::ListLayout l;
  l.rows = 10;
  l.columns = {{.text_x = 135, .band_x1 = 131, .band_x2 = 239, .ptr_x1 = 130, .ptr_x2 = 239},
               {.text_x = 245, .band_x1 = 241, .band_x2 = 347, .ptr_x1 = 240, .ptr_x2 = 347}};
  l.row_y0 = 55;
  l.row_dy = 12;
  l.band_dy1 = -1;
  l.band_dy2 = 8;
  l.ptr_origin = 55;
  l.ptr_y1 = 55;
  l.ptr_y2 = 174;
  l.down_to = 3;
  auto item = [](const char* label, int x, int code, tk::FooterRole role) {
    return tk::FooterItem{.label = label, .x = x, .y = 180, .band = {x - 3, 178, x + 35, 189},
                          .pointer = {x - 5, 175, x + 40, 190}, .code = code, .role = role};
  };
  return tk::PagedList(h.ui, l,
                       {item("PGDN", 146, 0, tk::FooterRole::NextPage), item("PGUP", 199, 0, tk::FooterRole::PrevPage),
                        item("NEW", 252, -2, tk::FooterRole::Choice), item("DONE", 297, -1, tk::FooterRole::Choice)},
                       count, h.hooks({125, 25, 350, 195}));
}

TEST(PagedList, TwoColumnsJumpAcrossWithLeftAndRight) {
  const Case cases[] = {
      {"key Right\nkey Enter\n", 10},
      {"key Right\nkey Right\nkey Enter\n", 10},  // no third column
      {"key Right\nkey Left\nkey Left\nkey Enter\n", 0},
      {"key Down\nkey Down\nkey Enter\n", 2},
      {"key Right\nkey Up\nkey Enter\n", 9},      // entries run down the left column first
      {"key End\nkey Enter\n", 24},
      {"key Up\nkey Up\nkey Enter\n", 19},        // first entry to DONE, DONE to the last entry
      {"key Up\nkey Down\nkey Enter\n", 0},
      {"key Up\nkey Right\nkey Enter\nkey Enter\n", 20},  // DONE wraps to PGDN
      {"mouse 250 80\nclick\n", 12},
      {"mouse 300 182\nclick\n", -1},
  };
  expect_choices(cases, [](Harness& h) { return two_columns(h, 25); });
  Harness h("key Enter\n");
  auto list = two_columns(h, 25);
  list.open(tk::ListPos::entry(12));
  EXPECT_TRUE(h.logged("text 245 79 10 \"ENTRY 12\""));
  EXPECT_TRUE(h.logged("text 135 55 10 \"ENTRY 0\""));
}

TEST(PagedList, RingListsWrapLikeMenusAndMoreTurnsBackToTheFirstPage) {
  Harness h("key Up\nkey Enter\nkey Up\nkey Enter\nkey Down\nkey Enter\nkey Enter\n");
  tk::ListLayout l;
  l.rows = 2;
  l.columns = {{.text_x = 130, .band_x1 = 105, .band_x2 = 535}};
  l.row_y0 = 90;
  l.nav = tk::ListNav::Ring;
  l.esc_code = -27;
  std::vector<tk::FooterItem> footer = {
      tk::FooterItem{.label = "MORE", .x = 130, .y = 130, .band = {105, 128, 535, 140}, .role = tk::FooterRole::More},
      tk::FooterItem{.label = "RETURN", .x = 130, .y = 150, .band = {105, 148, 535, 160}, .code = -1}};
  tk::PagedList list(h.ui, l, footer, 3, h.hooks({100, 50, 540, 430}));
  list.open(tk::ListPos::entry(0));
  // Up from the first entry to RETURN; up again to MORE: page two (entry 2); down to MORE: page one again.
  EXPECT_EQ(list.run(), -1);
  EXPECT_EQ(list.run(), 0);
  EXPECT_EQ(list.first(), 0);
  EXPECT_TRUE(h.logged("\"ENTRY 2\""));
  Harness e("key Esc\n");
  tk::PagedList esc(e.ui, l, footer, 3, e.hooks({100, 50, 540, 430}));
  EXPECT_EQ(esc.run(), -27);
}

TEST(PagedList, ANavigateHookReplacesTheArrows) {
  Harness h("key Down\nkey Enter\n");
  auto list = class_list(h, 31);
  tk::ListHooks jumpy = h.hooks({100, 25, 400, 345});
  jumpy.navigate = [](const tk::PagedList&, tk::ListPos from, int scan) -> std::optional<tk::ListPos> {
    if (scan == 80 && !from.footer) return tk::ListPos::entry(from.i + 5);
    return std::nullopt;
  };
  tk::PagedList five(h.ui, list.layout(), list.footer(), 31, jumpy);
  five.open(tk::ListPos::entry(0));
  EXPECT_EQ(five.run(), 5);
}

}  // namespace
