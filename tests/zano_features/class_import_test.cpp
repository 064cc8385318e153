// Class import: the three delimited shapes with quoted names, LF-only lines, the fixed-field layout,
// symbol and player rules, and the dialogue's append, replace and refusal on a real file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "formats/saved_game.h"
#include "game/features/class_import.h"
#include "game/features/features.h"
#include "game/shell/saved_game_copy.h"
#include "game_fixture.h"
#include "tests/common/temp_dir.h"

namespace zano {
namespace {

using testing::name12;
using testing::Table;

ImportRead read(const std::string& text, int sep, ImportWidths w = {}) {
  const std::vector<uint8_t> b(text.begin(), text.end());
  return read_import_file(b, sep, w);
}

TEST(ImportReading, DelimitedShapes) {
  const std::string a = "INFANTRY,12,GERMANY,4,4,3,0,0,0\r\n\"ARMOR, HEAVY\",1,RUSSIA,6, 12,1234,x9,0,0\r\n";
  const std::string b = "INFANTRY,12,GERMANY,4,4,3,0,0,0,\r\n\"ARMOR, HEAVY\",1,RUSSIA,6, 12,1234,x9,0,0,\r\n";
  const std::string c = "INFANTRY,12,GERMANY,4,4,3,0,0,0,\"ARMOR, HEAVY\",1,RUSSIA,6, 12,1234,x9,0,0,";
  for (const std::string& text : {a, b, c}) {
    const ImportRead r = read(text, ',');
    ASSERT_TRUE(r.error.empty()) << text;
    ASSERT_EQ(r.records.size(), 2u) << text;
    EXPECT_EQ(r.records[0].name, "INFANTRY");
    EXPECT_EQ(r.records[0].symbol, "12");
    EXPECT_EQ(r.records[0].player, "GERMANY");
    EXPECT_EQ(r.records[0].values, (std::array<int16_t, 6>{4, 4, 3, 0, 0, 0}));
    EXPECT_EQ(r.records[1].name, "ARMOR, HEAVY");  // the comma inside quotes is part of the name
    EXPECT_EQ(r.records[1].values, (std::array<int16_t, 6>{6, 12, 123, 9, 0, 0}));
  }
  // TAB-separated with LF line ends: no letter of the next line is lost.
  const ImportRead t = read("RIFLES\t3\tRED\t1\t2\t3\t4\t5\t6\nMORTAR\t4\tBLUE\t1\t1\t1\t1\t1\t1\n", '\t');
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(t.records[1].name, "MORTAR");
  EXPECT_EQ(t.records[1].player, "BLUE");
  EXPECT_EQ(t.records[0].values[5], 6);
  // A first line of another shape, and an empty file, import nothing.
  EXPECT_EQ(read("A,B,C\r\nD,E\r\n", ',').error, "THE FIRST LINE OF THE FILE DOES NOT HOLD 9 FIELDS.");
  EXPECT_EQ(read("\"A,B,C,D,E,F,G,H,I\",1,2\r\n", ',').error, "THE FIRST LINE OF THE FILE DOES NOT HOLD 9 FIELDS.");
  EXPECT_FALSE(read("", ',').error.empty());
}

TEST(ImportReading, DoubledQuotesInAQuotedFieldStandForOne) {
  // As a spreadsheet writes it: the name is cut to the 12 bytes of a class name, nothing shifts.
  const ImportRead sheet = read("\"12\"\" GUN, HEAVY\",7,\"RED \"\"A\"\"\",1,2,3,4,5,6\r\nMG,8,BLUE,1,1,1,1,1,1\r\n", ',');
  ASSERT_TRUE(sheet.error.empty());
  ASSERT_EQ(sheet.records.size(), 2u);
  EXPECT_EQ(sheet.records[0].name, "12\" GUN, HEA");
  EXPECT_EQ(sheet.records[0].symbol, "7");
  EXPECT_EQ(sheet.records[0].player, "RED \"A\"");
  EXPECT_EQ(sheet.records[0].values, (std::array<int16_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(sheet.records[1].name, "MG");
  // The quoted cells of csv-spectrum's escaped_quotes and quotes_and_newlines as class names, on LF
  // lines: a line end inside quotes becomes a blank.
  const struct {
    const char* cell;
    const char* name;
  } cases[] = {{"\"ha \"\"ha\"\" ha\"", "ha \"ha\" ha"}, {"\"ha \n\"\"ha\"\" \nha\"", "ha  \"ha\"  ha"}};
  for (const auto& c : cases) {
    const ImportRead r = read(std::string(c.cell) + ",1,A,1,0,0,0,0,0\n3,4,B,0,0,0,0,0,9\n", ',');
    ASSERT_TRUE(r.error.empty()) << c.cell;
    ASSERT_EQ(r.records.size(), 2u) << c.cell;
    EXPECT_EQ(r.records[0].name, c.name);
    EXPECT_EQ(r.records[0].player, "A");
    EXPECT_EQ(r.records[1].name, "3");
    EXPECT_EQ(r.records[1].values[5], 9);
  }
  // A quote inside a field that does not begin with one is a plain character.
  const ImportRead plain = read("12\" GUN,1,A,1,2,3,4,5,6\r\n", ',');
  ASSERT_EQ(plain.records.size(), 1u);
  EXPECT_EQ(plain.records[0].name, "12\" GUN");
  EXPECT_EQ(plain.records[0].values[5], 6);
}

TEST(ImportReading, FixedField) {
  // 12 + 10 + 12 + 6 x 3 = 52 characters a record; line ends count as characters.
  const std::string rec1 = std::string("PANZER IV   ") + "ARMOR     " + "GERMANY     " + "  4" + " 12" + "x12" +
                           "  0" + "  0" + "0\r\n";
  const std::string rec2 = std::string("\"QUOTED\"    ") + "INFANTRY  " + "RUSSIA      " + "  1  1  1  1  1  1";
  ASSERT_EQ(rec1.size(), 52u);
  const ImportRead r = read(rec1 + rec2, 0);
  ASSERT_EQ(r.records.size(), 2u);
  EXPECT_EQ(r.records[0].name, "PANZER IV   ");
  EXPECT_EQ(r.records[0].symbol, "ARMOR     ");
  EXPECT_EQ(r.records[0].values, (std::array<int16_t, 6>{4, 12, 12, 0, 0, 0}));
  EXPECT_EQ(r.records[1].name, "\"QUOTED\"    ");
  ImportWidths zero{0, 0, 0, 0};
  EXPECT_FALSE(read("ABC", 0, zero).error.empty());
  // Bytes outside 32-126 in names become blanks.
  ImportWidths w{3, 0, 0, 0};
  EXPECT_EQ(read("A\x01\xff", 0, w).records[0].name, "A  ");
}

// A game with three classes, a unit of class 2, a pool holding class 1, two symbols and one player.
void game_with_classes(Game& g) {
  sym_name s;
  s.name = {'I', 'N', 'F', 0, 0, 0, 0, 0, 0, 0};
  g.syms.sym_names = {s, s};
  g.syms.sym_names[1].name = {'A', 'R', 'M', 'O', 'R', 0, 0, 0, 0, 0};
  sym_name end;
  end.x[0] = kSectionEnd;
  g.syms.sym_names.push_back(end);
  g.syms.last_unitsym_number = 2;
  g.saved.players[0].name = name12("GERMANY");
  g.saved.classes.clear();
  for (const char* n : {"OLD0", "OLD1", "OLD2"}) {
    unit_class c;
    c.sym = 0;
    c.name = name12(n);
    g.saved.classes.push_back(c);
  }
  g.saved.classes.push_back(unit_class{});
  units u;
  u.unitnum = 1;
  u.class_ = 2;
  u.loc = 5;
  g.saved.unit_info = {u, units{}};
  pool p;
  p.name = name12("RES");
  p.qty_in_pool = 7;
  g.saved.pools = {p, pool{}};
  g.saved.units_in_pool = {0, 7, 0, 0, 0, 0, kEndPoolMatrix};
}

constexpr const char* kTwoClasses = "RIFLES,1,GERMANY,1,2,3,4,5,6\r\nTANKS,251,POLAND  ,9,9,9,9,9,9\r\n";

// Comma layout, the file, then the append/replace answer and numbers from zero.
std::string script(bool append) {
  return std::string("key Enter\nkey Down\nkey Enter\nkey Enter\ntype CLASSES.CSV\nkey Enter\n") +
         (append ? "key Enter\n" : "key Up\nkey Enter\n") + "key Enter\nkey Enter\nkey Space\n";
}

TEST(ImportDialogue, AppendWidensPools) {
  qet_test::TempDir dir("features_import");
  qet_test::put_file("CLASSES.CSV", qet_test::Bytes(kTwoClasses, kTwoClasses + std::string(kTwoClasses).size()));
  Table t(40, 30, script(true));
  Game& g = *t.g;
  game_with_classes(g);
  import_classes(g);
  ASSERT_EQ(g.saved.classes.size(), 6u);
  EXPECT_EQ(g.saved.classes[3].name, name12("RIFLES"));
  EXPECT_EQ(g.saved.classes[3].sym, 1);
  EXPECT_EQ(g.saved.classes[3].player, 0);
  EXPECT_EQ(g.saved.classes[4].sym, kNoClassSym);  // 251 is no symbol of the set
  EXPECT_EQ(g.saved.classes[4].player, 1);          // a new player, without the trailing blanks
  EXPECT_EQ(g.saved.players[1].name, name12("POLAND"));
  EXPECT_EQ(g.saved.classes[5].sym, kEndClassSym);
  EXPECT_EQ(g.saved.units_in_pool, (std::vector<uint8_t>{0, 7, 0, 0, 0, 0, 0, 0, 0, 0, kEndPoolMatrix}));
  EXPECT_TRUE(t.logged_text("WORKING ON LINE:"));
}

TEST(ImportDialogue, ReplaceRefusedWhenUnitsWouldStrand) {
  qet_test::TempDir dir("features_import");
  qet_test::put_file("CLASSES.CSV", qet_test::Bytes(kTwoClasses, kTwoClasses + std::string(kTwoClasses).size()));
  Table t(40, 30, script(false) + "key Space\n");
  Game& g = *t.g;
  game_with_classes(g);
  const auto before = formats::write_saved_game(saved_game_from(g), false);
  import_classes(g);
  EXPECT_TRUE(t.logged_text("NOTHING WAS IMPORTED."));
  EXPECT_EQ(formats::write_saved_game(saved_game_from(g), false), before);

  // With the unit gone, the same file replaces the classes and the pool keeps two columns.
  Table t2(40, 30, script(false));
  Game& g2 = *t2.g;
  game_with_classes(g2);
  g2.saved.unit_info[0].unitnum = -1;
  import_classes(g2);
  ASSERT_EQ(g2.saved.classes.size(), 3u);
  EXPECT_EQ(g2.saved.classes[0].name, name12("RIFLES"));
  EXPECT_EQ(g2.saved.units_in_pool, (std::vector<uint8_t>{0, 7, 0, 0, kEndPoolMatrix}));
}

TEST(ImportDialogue, CloseMatchesConfirmedOnceAndRemembered) {
  qet_test::TempDir dir("features_import");
  const std::string text = "Inf,armor,germany,1,1,1,1,1,1\r\nPAK,armor,GERMANY ,2,2,2,2,2,2\r\n";
  qet_test::put_file("NAMES.CSV", qet_test::Bytes(text.begin(), text.end()));
  // Text names: the lower-case symbol and player names are accepted once; the second line's "armor" is
  // remembered, its player matches exactly once its trailing blank is off.
  Table t(40, 30,
          "key Enter\nkey Down\nkey Enter\nkey Enter\ntype NAMES.CSV\nkey Enter\nkey Enter\nkey Down\nkey Enter\n"
          "key Enter\nkey Enter\nkey Space\n");
  Game& g = *t.g;
  game_with_classes(g);
  import_classes(g);
  ASSERT_EQ(g.saved.classes.size(), 6u);
  EXPECT_EQ(g.saved.classes[3].sym, 1);
  EXPECT_EQ(g.saved.classes[3].player, 0);
  EXPECT_EQ(g.saved.classes[4].sym, 1);
  EXPECT_EQ(g.saved.classes[4].player, 0);
  const auto asked = std::count_if(t.log().begin(), t.log().end(), [](const std::string& l) {
    return l.find("POSSIBLE MATCH: SYMBOL NAME") != std::string::npos;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(t.logged_text("POSSIBLE MATCH: PLAYER NAME"));
  EXPECT_EQ(g.saved.players[1].name[0], 0);  // no new player
}

TEST(ImportDialogue, FileNamesOfTheGameDirectoryOnly) {
  qet_test::TempDir dir("features_import");
  std::filesystem::create_directory("SUB");
  // A path, "..", a directory: each is not found; an empty entry ends the command.
  Table t(40, 30, "key Enter\nkey Enter\ntype ../X.CSV\nkey Enter\nkey Space\ntype SUB\nkey Enter\nkey Space\nkey Enter\n");
  Game& g = *t.g;
  game_with_classes(g);
  const auto classes = g.saved.classes.size();
  import_classes(g);
  EXPECT_TRUE(t.logged("text 336 170 9 \"ERROR - FILE NOT FOUND!\""));
  EXPECT_EQ(g.saved.classes.size(), classes);
}

}  // namespace
}  // namespace zano
