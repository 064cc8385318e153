// Panels: the box, texts and labels drawn where the description says, the menu run on the same rows,
// the screen put back, the chosen item's value returned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_shell.h"
#include "toolkit/panel.h"

namespace {

struct Fixture : tktest::ScriptedShell {
  explicit Fixture(const std::string& script) : ScriptedShell(script) {
    // Something under the box that must come back.
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) p.screen().put_pixel(x, y, (x * 7 + y * 3) % 16);
  }
  bool same_as_before() {
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if (p.screen().get_pixel(x, y) != (x * 7 + y * 3) % 16) return false;
    return true;
  }
};

// The shape of the game's drop-downs: a box 190 wide, labels centred on its middle, a value per item.
tk::Panel drop_down() {
  return tk::Panel{.box = {168, 20, 358, 105},
                   .style = {.fill = 1, .frame = 11},
                   .items = {{.label = "TACTICAL", .value = 10},
                             {.label = "STRATEGIC", .value = 20},
                             {.label = "ERASE MOVE", .value = 30},
                             {.label = "DONE", .value = -1}},
                   .first_y = 30,
                   .item_colour = 10};
}

TEST(Panel, CentresLabelsAsTheScreensDoRunsTheMenuAndPutsTheScreenBack) {
  Fixture r("key Down\nkey Down\nkey Enter\n");
  EXPECT_EQ(drop_down().run(r.ui), 30);
  // (168 + 358) / 2 = 263, less four pixels a character.
  EXPECT_TRUE(r.logged("text 231 30 10 \"TACTICAL\""));
  EXPECT_TRUE(r.logged("text 227 50 10 \"STRATEGIC\""));
  EXPECT_TRUE(r.logged("text 223 70 10 \"ERASE MOVE\""));
  EXPECT_TRUE(r.logged("text 247 90 10 \"DONE\""));
  EXPECT_TRUE(r.same_as_before());
}

TEST(Panel, ItemsWithoutValuesReturnTheirNumberAndThePointerUsesTheSameRows) {
  tk::Panel p = drop_down();
  for (auto& item : p.items) item.value.reset();
  // Row 3 is at y 70: the pointer over it and a click.
  Fixture r("mouse 263 72\nclick\n");
  EXPECT_EQ(p.run(r.ui), 3);
}

TEST(Panel, PlacesTextsByTheirOwnXTheLabelXOrACentreGiven) {
  Fixture r("key Enter\n");
  const tk::Panel p{.box = {240, 90, 436, 150},
                    .style = {.fill = 1, .frame = 11},
                    .title = tk::PanelText{"SET UP ANOTHER ATTACK?", 100, -1, 250},
                    .lines = {{"EXPLAINED", 140, 15}},
                    .items = {{.label = "YES"}, {.label = "NO-DONE"}, {.label = "OWN", .x = 300}},
                    .first_y = 120,
                    .step = 15,
                    .item_colour = 10,
                    .centre_x = 342};
  EXPECT_EQ(p.run(r.ui), 1);
  EXPECT_TRUE(r.logged("text 250 100 11 \"SET UP ANOTHER ATTACK?\""));  // the title in the frame colour
  EXPECT_TRUE(r.logged("text 330 120 10 \"YES\""));
  EXPECT_TRUE(r.logged("text 314 135 10 \"NO-DONE\""));
  EXPECT_TRUE(r.logged("text 300 150 10 \"OWN\""));
  EXPECT_TRUE(r.logged("text 306 140 15 \"EXPLAINED\""));

  Fixture fixed("key Enter\n");
  tk::Panel q = p;
  q.label_x = 260;
  q.run(fixed.ui);
  EXPECT_TRUE(fixed.logged("text 260 120 10 \"YES\""));
  EXPECT_TRUE(fixed.logged("text 300 150 10 \"OWN\""));
}

TEST(Panel, LinesInOrderAreDrawnAsListedBeforeTheLabels) {
  tk::Panel p{.box = {100, 100, 300, 200},
              .style = {.fill = 1, .frame = 11},
              .title = tk::PanelText{"TITLE", 105},
              .lines = {{"NAME:", 120, 0, 110}, {"CLOSE:", 135, 0, 110}, {"A", 120, 4, 200}, {"B", 135, 4, 200}},
              .items = {{.label = "NO"}, {.label = "YES"}},
              .first_y = 110,
              .item_colour = 10};
  auto texts = [](const tktest::ScriptedShell& r) {
    std::vector<std::string> t;
    for (const std::string& line : r.p.log())
      if (line.rfind("text ", 0) == 0) t.push_back(line.substr(line.find('"')));
    return t;
  };
  Fixture by_rows("key Enter\n");
  p.run(by_rows.ui);
  EXPECT_EQ(texts(by_rows), (std::vector<std::string>{"\"TITLE\"", "\"NO\"", "\"NAME:\"", "\"A\"", "\"YES\"",
                                                       "\"CLOSE:\"", "\"B\""}));
  p.lines_in_order = true;
  Fixture listed("key Enter\n");
  p.run(listed.ui);
  EXPECT_EQ(texts(listed), (std::vector<std::string>{"\"TITLE\"", "\"NAME:\"", "\"CLOSE:\"", "\"A\"", "\"B\"",
                                                      "\"NO\"", "\"YES\""}));
}

TEST(Panel, ADimmedItemIsDrawnDimAndCannotBeChosen) {
  tk::Panel p = drop_down();
  p.items[1].enabled = false;
  p.dim_colour = 8;
  // Down onto STRATEGIC, Enter does nothing there; Down, Enter takes ERASE MOVE.
  Fixture r("key Down\nkey Enter\nkey Down\nkey Enter\n");
  EXPECT_EQ(p.run(r.ui), 30);
  EXPECT_TRUE(r.logged("text 227 50 8 \"STRATEGIC\""));
  EXPECT_TRUE(r.same_as_before());
}

TEST(Panel, EscLeavesWhenTheFormAllowsIt) {
  tk::Panel p = drop_down();
  p.form.esc_returns = true;
  Fixture r("key Down\nkey Esc\n");
  EXPECT_EQ(p.run(r.ui), -27);
  EXPECT_TRUE(r.same_as_before());
}

TEST(Panel, AKeptPanelStaysWithItsHighlightAndASavedAreaCoversItsDecoration) {
  tk::Panel p = drop_down();
  p.restore = false;
  Fixture kept("key Enter\n");
  p.run(kept.ui);
  EXPECT_EQ(kept.p.screen().get_pixel(180, 60), 1);    // the fill stays
  EXPECT_EQ(kept.p.screen().get_pixel(180, 30), 14);   // item 1 stays inverted
  EXPECT_EQ(kept.p.screen().get_pixel(168, 60), 11);   // the frame

  tk::Panel shadowed = drop_down();
  shadowed.saved = tk::Rect{168, 20, 361, 108};
  shadowed.decorate = [](plat::Screen& s, const tk::Rect& b) { s.bar(b.x1 + 3, b.y2 + 1, b.x2 + 3, b.y2 + 3, 15); };
  Fixture r("key Enter\n");
  shadowed.run(r.ui);
  EXPECT_TRUE(r.same_as_before());
}

TEST(Panel, AMovedPanelKeepsEveryPlaceRelativeToItsBox) {
  tk::Panel p = drop_down();
  p.title = tk::PanelText{"MOVE", 22, 15, 170};
  p.items[3].x = 200;
  p.saved = tk::Rect{168, 20, 361, 108};
  p.decorate = [](plat::Screen& s, const tk::Rect& b) { s.bar(b.x1 + 3, b.y2 + 1, b.x2 + 3, b.y2 + 3, 15); };
  // Down to STRATEGIC by the pointer over its moved row, then a click.
  Fixture r("mouse 270 105\nclick\n");
  EXPECT_EQ(p.moved(10, 55).run(r.ui), 20);
  EXPECT_TRUE(r.logged("text 180 77 15 \"MOVE\""));
  EXPECT_TRUE(r.logged("text 241 85 10 \"TACTICAL\""));
  EXPECT_TRUE(r.logged("text 210 145 10 \"DONE\""));
  EXPECT_TRUE(r.same_as_before());
}

TEST(Panel, AShownPanelTakesSeveralChoicesAndKeysAnAccentedWord) {
  tk::Panel p = drop_down();
  p.items[0].accent = "TIC";
  p.items[0].accent_at = 5;
  p.items[0].accent_colour = 4;
  Fixture r("key Enter\nkey Up\nkey Enter\n");
  {
    tk::ShownPanel shown(r.ui, p);
    EXPECT_EQ(shown.choose(), 10);
    EXPECT_EQ(shown.chosen(), 1);
    // The first highlight comes off before the next choice starts from the last item.
    tk::highlight_generic_pick(r.ui, 1, 168, 190, 30, 20);
    EXPECT_EQ(shown.choose(1), -1);
    EXPECT_EQ(shown.chosen(), 4);
  }
  EXPECT_TRUE(r.logged("text 271 30 4 \"TIC\""));
  EXPECT_TRUE(r.same_as_before());
}

}  // namespace
