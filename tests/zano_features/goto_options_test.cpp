// GOTO by label and placename, and the OPTIONS items, driven through headless scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/geometry.h"
#include "game/shell/command_loop.h"
#include "game/core/commands.h"
#include "game/map_view/hex_cursor.h"
#include "game/core/hex_label.h"
#include "game/features/features.h"
#include "game/options/options.h"
#include "game_fixture.h"
#include "toolkit/mouse.h"

namespace zano {
namespace {

using testing::name12;
using testing::Table;

mapsheet_struct sheet(const char* name, int sx, int w, int sy, int h) {
  mapsheet_struct s;
  s.sheet = {static_cast<uint8_t>(name[0]), static_cast<uint8_t>(name[1])};
  s.startx = static_cast<uint16_t>(sx);
  s.width = static_cast<uint8_t>(w);
  s.starty = static_cast<uint16_t>(sy);
  s.height = static_cast<uint8_t>(h);
  return s;
}

TEST(GotoLabel, GridAndSheetForms) {
  Table t(36, 20);
  Game& g = *t.g;
  g.map.mapsheet_orientation = 1;
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  struct Case {
    const char* typed;
    int hex;
  };
  const Case grid_cases[] = {
      {"0101", 0}, {"0305", 4 * 36 + 2}, {"3620", 19 * 36 + 35},
      {"3701", kNoSuchHex},  // a column past the map is no hex of the next row
      {"0121", kNoSuchHex}, {"0001", kNoSuchHex}, {"01A1", kNoSuchHex}, {"", kNoSuchHex},
      {"010203", 19 * 36 + 9},  // five characters read as one number: column 10, row 20; the sixth unused
  };
  for (const auto& c : grid_cases) EXPECT_EQ(hex_of_label(g, c.typed), c.hex) << c.typed;

  // Orientation 4 counts both ways down from the offsets.
  g.map.mapsheet_orientation = 4;
  g.map.xoffset = 40;
  g.map.yoffset = 30;
  EXPECT_EQ(hex_of_label(g, "4030"), 0);
  EXPECT_EQ(hex_of_label(g, "3928"), 2 * 36 + 1);
  EXPECT_EQ(hex_of_label(g, "4130"), kNoSuchHex);

  // Every label the map shows leads back to its hex.
  for (int o = 1; o <= 4; ++o) {
    g.map.mapsheet_orientation = static_cast<uint8_t>(o);
    for (int h : {0, 37, 400, 719}) {
      const auto label = hex_label(g, h).chars;
      std::string s(label.begin(), label.end());
      s = s.substr(0, s.find('\0'));
      EXPECT_EQ(hex_of_label(g, s), h) << o << " " << s;
    }
  }

  // Sheets: "A " and "B1"; a label past its sheet is no hex.
  g.map.mapsheet_orientation = 1;
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  g.map.mapsheets = {sheet("A ", 0, 18, 0, 20), sheet("B1", 18, 18, 0, 20), mapsheet_struct{}};
  EXPECT_EQ(hex_of_label(g, "B10302"), 1 * 36 + 18 + 2);
  EXPECT_EQ(hex_of_label(g, "A 0101"), 0);
  EXPECT_EQ(hex_of_label(g, "A 1901"), kNoSuchHex);
  EXPECT_EQ(hex_of_label(g, "B1"), kNoSuchHex);

  // With MAPSHEETS off the entry is the number the screen shows.
  g.opt.use_mapsheets = 0;
  EXPECT_EQ(hex_of_label(g, "719"), 719);
  EXPECT_EQ(hex_of_label(g, "720"), kNoSuchHex);
}

TEST(GotoLabel, ThreeDigitLabels) {
  Table t(120, 10);
  Game& g = *t.g;
  g.map.xoffset = 0;
  g.map.yoffset = 0;
  const auto label = hex_label(g, 7 * 120 + 104).chars;
  EXPECT_EQ(std::string(label.begin(), label.end()), "104007");
  EXPECT_EQ(hex_of_label(g, "104007"), 7 * 120 + 104);
  EXPECT_EQ(hex_of_label(g, "121000"), kNoSuchHex);
}

TEST(GotoPlacename, CapitalsAndWholeNames) {
  Table t;
  Game& g = *t.g;
  city_struct a, b;
  a.loc = 77;
  a.name = name12("LONDON BRIDG");
  b.loc = 88;
  b.name = name12("LONDON");
  g.map.cities = {a, b, city_struct{}};
  EXPECT_EQ(hex_of_placename(g, "london"), 88);
  EXPECT_EQ(hex_of_placename(g, "LONDON BRIDG"), 77);
  EXPECT_EQ(hex_of_placename(g, "LOND"), kNoSuchHex);
  g.map.cities = {a, city_struct{}};
  EXPECT_EQ(hex_of_placename(g, "LONDON"), kNoSuchHex);  // a prefix of another name is not it
}

TEST(GotoCommand, EntryBoxesAndErrors) {
  // A typed label (an arrow key in it is ignored), then an off-map column.
  Table t(40, 30, "key Enter\ntype 05\nkey Right\ntype 07\nkey Enter\nkey Enter\ntype 4101\nkey Enter\nkey Space\n");
  Game& g = *t.g;
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  EXPECT_EQ(goto_command(g), 6 * 40 + 4);
  EXPECT_TRUE(t.logged_text("GOTO A HEX"));
  EXPECT_TRUE(t.logged("text 260 55 15 \"HEX # :\""));
  EXPECT_TRUE(t.logged("text 324 55 5 \"0507\""));
  const uint16_t ul = g.view.ulhex;
  EXPECT_EQ(goto_command(g), -1);
  EXPECT_TRUE(t.logged("text 214 55 9 \"ERROR-THE HEX ENTERED DOES NOT EXIST!\""));
  EXPECT_TRUE(t.logged("text 238 70 10 \"PLEASE HIT ANY KEY TO CONTINUE.\""));
  EXPECT_EQ(g.view.ulhex, ul);

  Table t2(40, 30, "key Down\nkey Enter\ntype paris\nkey Enter\nkey Space\n");
  city_struct c;
  c.loc = 5;
  c.name = name12("ROME");
  t2.g->map.cities = {c, city_struct{}};
  EXPECT_EQ(goto_command(*t2.g), -1);
  EXPECT_TRUE(t2.logged("text 315 55 5 \"PARIS\""));
  EXPECT_TRUE(t2.logged_text("ERROR-THE NAME ENTERED DOES NOT EXIST!"));
}

TEST(GotoCommand, FromTheHexCursor) {
  Table t(40, 30, "key G\nkey Enter\ntype 0507\nkey Enter\nkey Enter\n");
  Game& g = *t.g;
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  register_options(g);
  EXPECT_EQ(select_hex(g, 0, 1, 0, 0), 6 * 40 + 4);
}

TEST(GotoCommand, EveryHexOfALargeMap) {
  // 200 x 160 hexes: those from 30,000 up are reached like any other.
  Table t(200, 160, "key Enter\ntype 001151\nkey Enter\nkey Enter\ntype 006151\nkey Enter\n");
  Game& g = *t.g;
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  EXPECT_EQ(hex_of_label(g, "001151"), 30000);
  EXPECT_EQ(hex_of_label(g, "200160"), 200 * 160 - 1);
  EXPECT_EQ(hex_of_label(g, "201160"), kNoSuchHex);
  EXPECT_EQ(goto_command(g), 30000);
  EXPECT_EQ(goto_command(g), 30005);
  EXPECT_TRUE(view_geometry(g).in_view(30005));
  EXPECT_FALSE(t.logged_text("ERROR-THE HEX ENTERED DOES NOT EXIST!"));
}

TEST(GotoCommand, AClickDuringTheEntryRunsNothingAfterIt) {
  // The click falls on ZOOM while the hex number is typed: the entry takes only keys, so once GOTO is
  // over the bar does not run ZOOM for it.
  Table t(40, 30, "key G\nkey Enter\nmouse 540 8\nclick\ntype 0507\nkey Enter\n", true);
  Game& g = *t.g;
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  register_options(g);
  tk::initialize_mouse(g.ui);
  EXPECT_EQ(t.run([&] { command_loop(g); }), 3);
  EXPECT_TRUE(t.logged("text 324 55 5 \"0507\""));
  EXPECT_FALSE(t.logged_text("ZOOM LEVEL 1"));
}

TEST(GotoCommand, CommandsOfTheBar) {
  // F, G and O reach their menus from the command bar's table.
  Table t(40, 30, "key Enter\nkey Up\nkey Enter\nkey Up\nkey Enter\nkey Enter\nkey Space\n");
  Game& g = *t.g;
  register_options(g);
  register_features(g);
  EXPECT_FALSE(run_command(g, 'F'));
  EXPECT_TRUE(t.logged("text 331 30 10 \"SHOW REPLAY\""));
  EXPECT_FALSE(run_command(g, 'O'));
  EXPECT_TRUE(t.logged("text 357 30 10 \"SOUND\""));
  EXPECT_FALSE(run_command(g, 'G'));  // GOTO A PLACENAME, an empty name: the error box
  EXPECT_TRUE(t.logged_text("ERROR-THE NAME ENTERED DOES NOT EXIST!"));
}

TEST(GotoCommand, ViewMoves) {
  // Zoom 2: 16-pixel cells would be zoom 1; here 30-pixel cells show 21 columns and 13 rows.
  Table t(80, 60, "key Enter\ntype 4131\nkey Enter\nkey Enter\ntype 4131\nkey Enter\n"
                  "key Enter\ntype 3134\nkey Enter\nkey Enter\ntype 8060\nkey Enter\n");
  Game& g = *t.g;
  g.view.current_zoom = 2;
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  EXPECT_EQ(goto_command(g), 30 * 80 + 40);
  const ViewGeometry v = view_geometry(g);
  EXPECT_EQ(v.first_col() % 2, 0);
  EXPECT_EQ(v.first_row() % 2, 0);
  EXPECT_TRUE(v.in_view(30 * 80 + 40));
  const uint16_t centred = g.view.ulhex;
  EXPECT_EQ(goto_command(g), 30 * 80 + 40);  // already in the middle: the view stays
  EXPECT_EQ(g.view.ulhex, centred);
  // A hex in the first column scrolls the view by 2 towards it.
  const int first = view_geometry(g).first_col();
  EXPECT_EQ(goto_command(g), 33 * 80 + first);
  EXPECT_EQ(view_geometry(g).first_col(), first - 2);
  // The map's last hex can be brought into view.
  EXPECT_EQ(goto_command(g), 59 * 80 + 79);
  EXPECT_TRUE(view_geometry(g).in_view(59 * 80 + 79));
}

TEST(Options, TogglesAndState) {
  // SOUND, MAPSHEETS, HEXSIDES toggled, then DONE.
  Table t(40, 30, "key Enter\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Up\nkey Up\nkey Up\nkey Enter\n");
  Game& g = *t.g;
  g.map.draw_hexsides_slanted = 7;  // any non-zero stored value is angled
  options_menu(g);
  EXPECT_TRUE(t.logged("text 425 70 9 \"ANGLED\""));
  EXPECT_EQ(g.ui.sound_on, 0);
  EXPECT_EQ(g.opt.use_mapsheets, 0);
  EXPECT_EQ(g.map.draw_hexsides_slanted, 0);
  EXPECT_TRUE(t.logged("text 421 30 9 \"OFF\""));
  EXPECT_TRUE(t.logged("text 429 50 9 \"OFF\""));
  EXPECT_TRUE(t.logged("text 425 70 9 \"STRAIGHT\""));
  EXPECT_NE(t.pixel(400, 100), g.white);  // the panel is gone
}

TEST(Options, DoneRedrawsTheMapOnceWhenItsLookChanged) {
  const struct {
    const char* script;
    int redraws;
  } cases[] = {
      {"key Up\nkey Enter\n", 0},                                      // DONE at once
      {"key Enter\nkey Up\nkey Enter\n", 0},                           // SOUND only
      {"key Down\nkey Enter\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
       "key Down\nkey Enter\n", 0},                                   // MAPSHEETS off and on again
      {"key Down\nkey Enter\nkey Up\nkey Up\nkey Enter\n", 1},        // MAPSHEETS
      {"key Down\nkey Down\nkey Enter\nkey Up\nkey Up\nkey Up\nkey Enter\n", 1},  // HEXSIDES
      {"key Down\nkey Down\nkey Down\nkey Enter\nkey Enter\nkey Up\nkey Enter\nkey Down\nkey Down\n"
       "key Down\nkey Down\nkey Down\nkey Enter\n", 1},             // PLACENAME DISPLAYS: one name bit
      {"key Up\nkey Up\nkey Enter\nkey Y\nkey Down\nkey Enter\n", 1},  // UNIT SYMBOLS PER HEX
  };
  for (const auto& c : cases) {
    Table t(40, 30, c.script);
    EXPECT_EQ(t.run([&] { options_menu(*t.g); }), -1) << c.script;
    EXPECT_EQ(std::count(t.log().begin(), t.log().end(), "text 60 435 5 \"DRAWING MAP\""), c.redraws) << c.script;
  }
}

TEST(Options, ScrollJumpPlacenamesSymbols) {
  // SCROLL JUMP SIZE: 10 for zoom 1, then DONE; PLACENAME DISPLAYS: minor names at zoom 1 and major
  // names at zoom 3 toggled; UNIT SYMBOLS PER HEX: n keeps the value, Y switches it.
  Table t(40, 30,
          "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
          "key Right\nkey Right\nkey Right\nkey Right\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Enter\n"
          "key Up\nkey Enter\nkey Down\nkey Enter\nkey Up\nkey Right\nkey Right\nkey Enter\nkey Down\nkey Right\n"
          "key Enter\n"
          "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey n\nkey Enter\nkey Y\nkey Down\nkey Enter\n");
  Game& g = *t.g;
  g.saved.symbols_per_hex = 1;
  options_menu(g);
  EXPECT_EQ(g.opt.scroll_jump_size[0], 10);
  EXPECT_EQ(g.opt.scroll_jump_size[1], 6);
  EXPECT_EQ(g.opt.scroll_jump_size[2], 2);
  EXPECT_EQ(g.opt.draw_names_flag, 62 ^ 1 ^ 32);
  EXPECT_EQ(g.saved.symbols_per_hex, 4);
  EXPECT_TRUE(t.logged("text 574 135 9 \"1\""));
}

}  // namespace
}  // namespace zano
