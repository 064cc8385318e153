// The four reports of a small game compared with expected files, the 80-column rule, and a printer
// that refuses a report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "formats/history.h"
#include "formats/turn_walker.h"
#include "game/core/geometry.h"
#include "game/reports/printouts.h"
#include "game/map_view/map_index.h"
#include "game_fixture.h"
#include "tests/common/temp_dir.h"

namespace zano {
namespace {

using testing::name12;
using testing::Table;

std::string expected(const std::string& name) {
  std::ifstream in(std::string(FEATURES_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void put(std::vector<uint8_t>& h, int n) {
  const auto c = formats::encode_coded(n);
  h.push_back(c[0]);
  h.push_back(c[1]);
}

// Ten units of long class names at hex 41, a placename at hex 43; pools, classes without symbols, a
// freed slot and a unit numbered 0.
void small_game(Game& g) {
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  city_struct c;
  c.loc = 43;
  c.name = name12("STALINGRAD");
  g.map.cities = {c, city_struct{}};
  g.map.hex[43].other |= kHasPlacename;
  build_map_index(g);
  sym_name s;
  s.name = {'I', 'N', 'F', 'A', 'N', 'T', 'R', 'Y', 0, 0};
  g.syms.sym_names = {s, s};
  g.syms.sym_names[1].name = {'A', 'R', 'M', 'O', 'R', 0, 0, 0, 0, 0};
  sym_name end;
  end.x[0] = kSectionEnd;
  g.syms.sym_names.push_back(end);
  g.syms.last_unitsym_number = 2;
  g.saved.players[0].name = name12("GERMANY");
  g.saved.players[1].name = name12("RUSSIA");
  auto cls = [](uint8_t sym, const char* name, uint8_t player, std::array<int16_t, 6> v) {
    unit_class k;
    k.sym = sym;
    k.name = name12(name);
    k.player = player;
    k.value = v;
    return k;
  };
  g.saved.classes = {cls(0, "PANZERGRENAD", 0, {4, 4, 3, 0, 0, 0}), cls(1, "T-34", 1, {6, 5, 1000, 12, 0, 7}),
                     cls(kNoClassSym, "UNFINISHED", 0, {}), cls(0, "MILITIA\x01X", kNoPlayer, {1, 1, 1, 1, 1, 1}),
                     unit_class{}};
  auto names = [](const std::string& n) {
    std::array<uint8_t, 48> a{};
    for (size_t i = 0; i < 48 && i < n.size(); ++i) a[i] = static_cast<uint8_t>(n[i]);
    return a;
  };
  using std::string_literals::operator""s;
  g.saved.classval = names("ATTACK\0\0DEFENCE\0MOVEMENTRANGE\0\0\0COST\0\0\0\0MORALE\0\0"s);
  g.saved.unitval = names("STRENGTHSTEPS\0\0\0"s);
  g.saved.unit_info.clear();
  for (int i = 0; i < 10; ++i) {
    units u;
    u.unitnum = static_cast<int16_t>(101 + i);
    u.class_ = 0;
    u.values = {static_cast<int16_t>(i), 1, 2, 3, 4, 5};
    u.loc = u.startloc = 41;
    g.saved.unit_info.push_back(u);
  }
  units t34;
  t34.unitnum = 0;
  t34.class_ = 1;
  t34.loc = t34.startloc = 43;
  g.saved.unit_info.push_back(t34);
  units freed;
  freed.unitnum = -1;
  freed.loc = kOffMap;
  g.saved.unit_info.push_back(freed);
  units milita;
  milita.unitnum = 7;
  milita.class_ = 3;
  milita.loc = 44;
  g.saved.unit_info.push_back(milita);
  g.saved.unit_info.push_back(units{});
  pool p1, p2;
  p1.name = name12("RESERVE");
  p1.qty_in_pool = 44;
  p2.name = name12("EAST");
  p2.qty_in_pool = 3;
  g.saved.pools = {p1, p2, pool{}};
  // Pool-major, four classes a row.
  g.saved.units_in_pool = {10, 20, 4, 10, 0, 3, 0, 0, 0, 0, 0, 0, kEndPoolMatrix};
}

// The turn: a strategic move of the ten units, twenty dice, an identification batch of two combats
// resolved in order, a comment, a placement, a class change, a value change and a removal.
void small_turn(Game& g) {
  std::vector<uint8_t> h;
  for (size_t u = 0; u + 1 < g.saved.unit_info.size(); ++u) {
    put(h, g.saved.unit_info[u].loc);
    put(h, g.saved.unit_info[u].class_);
  }
  h.push_back(formats::kEvStrategicMove);
  for (int u = 0; u < 10; ++u) put(h, u);
  h.push_back(formats::kPathMark);
  put(h, 41);
  h.push_back(formats::kPathMark);
  put(h, 42);
  h.push_back(formats::kEvDieRoll);
  for (int i = 0; i < 20; ++i) h.push_back(static_cast<uint8_t>(20 + 1 + i % 6));
  // The batch: unit 0 against 10, units 1 and 2 against 10 and 12.
  h.push_back(formats::kEvCombat);
  put(h, 0);
  h.push_back(formats::kDefenderMark);
  put(h, 10);
  h.push_back(formats::kEvCombat);
  put(h, 1);
  put(h, 2);
  h.push_back(formats::kDefenderMark);
  put(h, 10);
  put(h, 12);
  h.push_back(formats::kCombatEnd);
  // Resolution copies: the first with a die roll and a tactical retreat, the second with a comment.
  h.push_back(formats::kEvCombat);
  put(h, 0);
  h.push_back(formats::kDefenderMark);
  put(h, 10);
  h.push_back(formats::kEvDieRoll);
  h.push_back(25);
  h.push_back(formats::kEvTacticalMove);
  put(h, 10);
  h.push_back(formats::kPathMark);
  put(h, 43);
  h.push_back(formats::kPathMark);
  h.push_back(formats::kDirNorth);
  h.push_back(formats::kDirNorthEast);
  h.push_back(formats::kPathMark);
  put(h, 4);
  h.push_back(formats::kCombatEnd);
  h.push_back(formats::kEvCombat);
  put(h, 1);
  put(h, 2);
  h.push_back(formats::kDefenderMark);
  put(h, 10);
  put(h, 12);
  h.push_back(formats::kEvComment);
  for (char c : std::string("HELD")) h.push_back(static_cast<uint8_t>(c));
  h.push_back(formats::kCombatEnd);
  h.push_back(formats::kEvAdded);
  put(h, 13);
  put(h, 44);
  put(h, 3);
  h.push_back(formats::kEvClassChange);
  put(h, 13);
  put(h, 1);
  h.push_back(formats::kEvValueChange);
  put(h, 13);
  h.push_back(20 + 1);
  put(h, 2);
  put(h, 1);
  h.push_back(formats::kEvRemoved);
  put(h, 11);
  h.push_back(formats::kHistEnd);
  g.saved.history = h;
}

bool lines_within_80(const std::string& r) {
  size_t col = 0;
  for (char c : r) {
    col = (c == '\r' || c == '\n') ? 0 : col + 1;
    if (col > 80) return false;
  }
  return true;
}

TEST(Reports, SmallGameAsExpected) {
  Table t(40, 30);
  Game& g = *t.g;
  small_game(g);
  small_turn(g);
  const std::pair<std::string, std::string> reports[] = {
      {"unit_classes.txt", unit_classes_report(g)},
      {"units.txt", units_report(g)},
      {"turn_replay.txt", turn_replay_report(g)},
      {"force_pools.txt", force_pools_report(g)},
  };
  for (const auto& [file, text] : reports) {
    EXPECT_EQ(text, expected(file)) << file;
    EXPECT_TRUE(lines_within_80(text)) << file;
    if (std::getenv("WRITE_REPORTS")) std::ofstream("/tmp/" + file, std::ios::binary) << text;
  }
  // With MAPSHEETS off the hexes print as numbers.
  g.opt.use_mapsheets = 0;
  EXPECT_EQ(units_report(g), expected("units_numbers.txt"));
  if (std::getenv("WRITE_REPORTS")) std::ofstream("/tmp/units_numbers.txt", std::ios::binary) << units_report(g);
}


TEST(Reports, TheTurnPrintsAsItReplays) {
  // What the turn walker plays is what the report prints: a unit removed and then moved stays off the map,
  // and a combat record inside a combat block does not open a second combat (the replay shows one).
  Table t(40, 30);
  Game& g = *t.g;
  small_game(g);
  std::vector<uint8_t> h;
  for (size_t u = 0; u + 1 < g.saved.unit_info.size(); ++u) {
    put(h, g.saved.unit_info[u].loc);
    put(h, g.saved.unit_info[u].class_);
  }
  h.push_back(formats::kEvRemoved);
  put(h, 0);
  h.push_back(formats::kEvStrategicMove);
  put(h, 0);
  h.push_back(formats::kPathMark);
  put(h, 41);
  h.push_back(formats::kPathMark);
  put(h, 42);
  h.push_back(formats::kEvClassChange);
  put(h, 0);
  put(h, 1);
  h.push_back(formats::kEvCombat);
  put(h, 1);
  h.push_back(formats::kDefenderMark);
  put(h, 10);
  h.push_back(formats::kEvDieRoll);
  h.push_back(24);
  h.push_back(formats::kEvCombat);
  put(h, 2);
  h.push_back(formats::kDefenderMark);
  put(h, 12);
  h.push_back(formats::kEvComment);
  for (char c : std::string("HELD")) h.push_back(static_cast<uint8_t>(c));
  h.push_back(formats::kCombatEnd);
  h.push_back(formats::kHistEnd);
  g.saved.history = h;
  const std::string r = turn_replay_report(g);
  EXPECT_NE(r.find(" CHANGE:   101-[PANZERGRENAD] in hex OFFMAP To [T-34]."), std::string::npos) << r;
  size_t combats = 0;
  for (size_t at = r.find("***  COMBAT"); at != std::string::npos; at = r.find("***  COMBAT", at + 1)) ++combats;
  EXPECT_EQ(combats, 1u) << r;
  EXPECT_NE(r.find(" COMMENT:  HELD"), std::string::npos) << r;

  std::vector<ha> table;
  formats::TurnWalker walk(g.saved.history, hex_count(g), table);
  walk.run();
  EXPECT_EQ(walk.hex_of(0), -1);
  EXPECT_EQ(walk.combats(), 2u);
}
}  // namespace
}  // namespace zano

namespace zano {
namespace {

// The printout menu with a sink set by QET_PRINTER for the length of a test.
struct PrinterEnv {
  explicit PrinterEnv(const std::string& v) { ::setenv("QET_PRINTER", v.c_str(), 1); }
  ~PrinterEnv() { ::unsetenv("QET_PRINTER"); }
};

TEST(PrintoutMenu, FileSinkTakesOneReport) {
  qet_test::TempDir dir("features_print");
  PrinterEnv env("REPORTS.TXT");
  // FORCE POOLS, then DONE.
  Table t(40, 30, "key Up\nkey Up\nkey Enter\nkey Down\nkey Enter\n");
  small_game(*t.g);
  printout_menu(*t.g);
  std::ifstream in("REPORTS.TXT", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), expected("force_pools.txt"));
  EXPECT_TRUE(t.logged_text("SELECT PRINTOUT"));
  EXPECT_TRUE(t.logged_text("PLEASE WAIT..."));
  EXPECT_FALSE(t.logged_text("PRINTER ERROR!"));
}

TEST(PrintoutMenu, PrinterThatRefuses) {
  // A command that takes the report but fails: the report's end says so, then the menu comes back.
  {
    PrinterEnv env("|false");
    Table t(40, 30, "key Enter\nkey Space\nkey Up\nkey Enter\n");
    small_game(*t.g);
    printout_menu(*t.g);
    EXPECT_TRUE(t.logged("text 384 260 9 \"PRINTER ERROR!\""));
    EXPECT_TRUE(t.logged_text("THE REPORT WAS NOT PRINTED."));
    EXPECT_EQ(t.pixel(300, 200), 0);  // the menu's area is given back
  }
  // A command that cannot be started: the notice before printing; Esc gives up.
  {
    PrinterEnv env("|/nonexistent/qet-printer");
    Table t(40, 30, "key Enter\nkey Esc\n");
    small_game(*t.g);
    printout_menu(*t.g);
    EXPECT_TRUE(t.logged("text 384 260 9 \"PRINTER ERROR!\""));
    EXPECT_TRUE(t.logged("text 324 300 9 \"PLEASE MAKE SURE YOUR PRINTER\""));
    EXPECT_TRUE(t.logged("text 320 365 10 \"TO QUIT WITHOUT PRINTING.\""));
    EXPECT_FALSE(t.logged_text("PLEASE WAIT..."));
    EXPECT_TRUE(std::none_of(t.log().begin(), t.log().end(), [](const std::string& l) { return l.rfind("print ", 0) == 0; }));
  }
}

TEST(Reports, DamagedHistoriesStayInside) {
  Table t(40, 30);
  Game& g = *t.g;
  small_game(g);
  // An unresolved batch followed by other events prints its own records; stray and cut-short bytes
  // are stepped over; units beyond every table print without a number or class.
  std::vector<uint8_t> h = {formats::kEvCombat};
  put(h, 0);
  h.push_back(formats::kDefenderMark);
  put(h, 500);
  h.push_back(formats::kCombatEnd);
  h.push_back(formats::kEvRemoved);
  put(h, 3);
  h.insert(h.end(), {formats::kPathMark, 200, formats::kEvValueChange, 30, formats::kEvTacticalMove, 25});
  h.push_back(formats::kHistEnd);
  g.saved.history = h;
  const std::string r = turn_replay_report(g);
  EXPECT_NE(r.find("***  COMBAT  (IDENTIFIED FIRST, THEN RESOLVED) ***"), std::string::npos);
  EXPECT_NE(r.find("Attacking Units    Combat #  1"), std::string::npos);
  EXPECT_NE(r.find("OFFMAP-      []"), std::string::npos);
  EXPECT_NE(r.find(" REMOVE:   104-[] in hex OFFMAP from map."), std::string::npos);
  EXPECT_TRUE(lines_within_80(r));
  // Twenty-four dice and a 60-character comment keep within the line.
  g.saved.history = {formats::kEvDieRoll};
  for (int i = 0; i < 24; ++i) g.saved.history.push_back(26);
  g.saved.history.push_back(formats::kEvComment);
  for (int i = 0; i < 75; ++i) g.saved.history.push_back('A');
  g.saved.history.push_back(formats::kHistEnd);
  EXPECT_TRUE(lines_within_80(turn_replay_report(g)));
}

}  // namespace
}  // namespace zano
