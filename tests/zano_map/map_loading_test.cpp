// Loading the linked symbol set and the map in a scratch game directory, with their screens and errors.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "formats/map_file.h"
#include "game/shell/map_loading.h"
#include "game/map_view/map_view_state.h"
#include "game/shell/symbol_loading.h"
#include "tests/common/temp_dir.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace {
// Writes a small symbol set and a 4 by 3 map, runs the loading routines on them and checks the
// loaded tables, the lines drawn and the way the program ends. The scripted keys answer the
// screens that wait for one, and the platform's log keeps what was drawn, sounded or started. The
// map header comes first in a full load because it names the symbol set that the terrain and unit
// loaders then open. A routine that ends the program throws, and run() turns that into an exit
// status.
plat::HeadlessConfig script_config(const char* script) {
  plat::HeadlessConfig c;
  c.script_text = script;
  return c;
}
}  // namespace

namespace {

using namespace zano;
namespace fs = std::filesystem;

// Copies the characters alone, so no terminating zero comes between a name and the pixels appended
// after it.
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

void append(std::vector<uint8_t>& v, size_t n, uint8_t b) { v.insert(v.end(), n, b); }

struct Loading : ::testing::Test {
  qet_test::TempDir dir{"zano_map"};
  void SetUp() override {
    write_set();
    write("AB.MAP", formats::write_map(map()));
  }
  // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this function.
  // The caller carries on, but the test is marked as failed.
  static void write(const std::string& name, const std::vector<uint8_t>& b) {
    ASSERT_TRUE(plat::files::write_atomic(name, b));
  }
  // Sides 6, 8 and 10; two terrain symbols and one unit symbol.
  static void write_set() {
    // The three bytes are half the cell sides: 3, 4 and 5 stand for 6, 8 and 10 pixels. The set's
    // title follows them directly.
    auto set = std::vector<uint8_t>{3, 4, 5};
    for (char c : std::string("TEST SET")) set.push_back(static_cast<uint8_t>(c));
    write("AB.SET", set);
    std::vector<uint8_t> ter;
    // Each record is a name and three square pictures of 6 * 6 = 36, 8 * 8 = 64 and 10 * 10 = 100
    // pixels, separated by '[' and '('. No sizes are stored here, so the counts have to agree with
    // the set file.
    for (auto [name, colour] : {std::pair{"CLEAR", 7}, std::pair{"WATER", 10}}) {
      auto rec = bytes(std::string("{") + name + ":");
      append(rec, 36, static_cast<uint8_t>(colour));
      rec.push_back('[');
      append(rec, 64, static_cast<uint8_t>(colour));
      rec.push_back('(');
      append(rec, 100, static_cast<uint8_t>(colour));
      ter.insert(ter.end(), rec.begin(), rec.end());
    }
    write("AB.TER", ter);
    // Unlike terrain, each picture of a unit symbol carries its own two sizes before the pixels: 2
    // by 2, 3 by 3 and 4 by 4.
    auto sym = bytes("{INF:");
    sym.insert(sym.end(), {2, 2});
    append(sym, 4, 4);
    sym.insert(sym.end(), {'[', 3, 3});
    append(sym, 9, 4);
    sym.insert(sym.end(), {'(', 4, 4});
    append(sym, 16, 4);
    write("AB.SYM", sym);
  }
  static formats::MapData map() {
    formats::MapData m;
    std::memcpy(m.map_name.data(), "TEST MAP", 8);
    m.maxx = 4;
    m.maxy = 3;
    std::memcpy(m.link.data(), "AB.SET", 6);
    // The number of hexes has to be maxx * maxy, here 4 * 3 = 12.
    m.hex.assign(12, {});
    m.hex[5].ter = 1;
    formats::city_struct c;
    c.loc = 5;
    std::memcpy(c.name.data(), "PORT", 4);
    // The empty record closes the table. The tables below hold nothing but that record.
    m.cities = {c, formats::city_struct{}};
    // The flag belongs to the city above, whose location is the same hex 5.
    m.hex[5].other = kHasPlacename;
    m.hexsides = {formats::hexside_struct{}};
    m.hexsidetype = {formats::hexsidetype_struct{}};
    for (auto& t : m.hex_c) t = {formats::c_struct{}};
    m.mapsheets = {formats::mapsheet_struct{}};
    m.hexlines = {formats::hexline_struct{}};
    return m;
  }

  // Runs body against a fresh game; the exit status when the program ended, -1 when it returned.
  template <class F>
  int run(plat::HeadlessPlatform& p, F body) {
    // The game lives only as long as this call, so its fields have to be checked inside body. The
    // platform belongs to the caller, and its log can be read afterwards.
    Game g(p);
    g.map_file_name = "AB.MAP";
    try {
      body(g);
    } catch (const plat::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }
  // Matches a whole log line, so position and colour count as well as the words. any_contains is
  // for checks on part of a line.
  static bool logged(const plat::HeadlessPlatform& p, const std::string& line) {
    return std::find(p.log().begin(), p.log().end(), line) != p.log().end();
  }
  static bool any_contains(const plat::HeadlessPlatform& p, const std::string& part) {
    return std::any_of(p.log().begin(), p.log().end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

TEST_F(Loading, LoadingScreensAndTheLoadedTables) {
  plat::HeadlessPlatform p{plat::HeadlessConfig{}};
  Game* seen = nullptr;
  Game g(p);
  g.map_file_name = "AB.MAP";
  ASSERT_TRUE(read_map_header(g, "AB.MAP"));
  EXPECT_EQ(g.terrain_file_name, "AB.SET");
  load_terrain_symbols(g);
  load_unit_symbols(g);
  load_map(g);
  seen = &g;
  EXPECT_TRUE(logged(p, "text 99 4 10 \"LOADING IN TERRAIN FOR MAP:\""));
  EXPECT_TRUE(logged(p, "text 407 4 9 \"TEST MAP\""));
  EXPECT_TRUE(logged(p, "tone 700 100"));
  EXPECT_TRUE(logged(p, "text 91 4 10 \"LOADING IN UNIT SYMBOLS FOR:\""));
  EXPECT_TRUE(logged(p, "tone 900 100"));
  EXPECT_TRUE(logged(p, "text 207 105 5 \"LOADING IN FILE INFORMATION.\""));
  EXPECT_TRUE(any_contains(p, "\"CLEAR\"") && any_contains(p, "\"WATER\"") && any_contains(p, "\"INF\""));
  EXPECT_FALSE(any_contains(p, "NOT ENOUGH MEMORY")) << "this machine has the memory";

  EXPECT_EQ(seen->syms.zoom1, 3);
  EXPECT_EQ(seen->syms.zoom3, 5);
  EXPECT_EQ(seen->syms.last_terrain_number, 2);
  EXPECT_EQ(seen->syms.terrain_window[1].zoom2.w, 8);
  EXPECT_EQ(seen->syms.terrain_window[1].zoom2.at(7, 7), 10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(seen->syms.hex_type[1].name.data())), "WATER");
  EXPECT_EQ(seen->syms.last_unitsym_number, 1);
  ASSERT_EQ(seen->syms.sym_names.size(), 2u);
  EXPECT_EQ(seen->syms.sym_names[0].x[2], 4);
  EXPECT_EQ(seen->syms.sym_names[1].x[0], kSectionEnd);
  EXPECT_EQ(seen->syms.unitsym[0].z3.at(3, 3), 4);
  EXPECT_EQ(seen->map.maxx, 4);
  EXPECT_EQ(seen->map.hex[5].ter, 1);
  ASSERT_EQ(map_index(*seen).city.size(), 12u);
  EXPECT_EQ(map_index(*seen).city[5], 0) << "the index is built after loading";
}

TEST_F(Loading, SetsNotLinkedScreens) {
  struct Case {
    int kind;
    const char* line;
  };
  const Case cases[] = {
      {1, "text 55 150 15 \"The SYMBOL SET specified in this map does not exist in your QET\""},
      {2, "text 55 150 15 \"The MAP FILE specified in this game set does not exist in your QET\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    plat::HeadlessPlatform p{script_config("key Space\n")};
    EXPECT_EQ(run(p, [&](Game& g) { sets_not_linked(g, c.kind); }), 0);
    EXPECT_TRUE(logged(p, "text 187 121 9 \"ERROR - SETS NOT PROPERLY LINKED!\""));
    EXPECT_TRUE(logged(p, c.line));
    EXPECT_TRUE(logged(p, "text 55 160 15 \"directory.  There are several possible explanations:\""));
    EXPECT_TRUE(logged(p, "text 55 230 8 \"   Menu under the option: COPY/DELETE FILES.\""));
    EXPECT_TRUE(any_contains(p, "text 55 285 8 \"3. If problems persist, please contact the makers of QET"));
    EXPECT_TRUE(logged(p, "exec hublan"));
  }
}

TEST_F(Loading, LinksOutsideTheGameDirectoryOrToNoFileTakeTheMissingSetWay) {
  // AB.SET does exist in the game directory, so dropping the folder part of a link would load it
  // and fail the test. ZZ.SET is a plain name with no file behind it.
  for (const char* link : {"../AB.SET", "/tmp/AB.SET", "sub/AB.SET", "ZZ.SET"}) {
    SCOPED_TRACE(link);
    plat::HeadlessPlatform p{script_config("key Space\n")};
    EXPECT_EQ(run(p, [&](Game& g) {
                g.terrain_file_name = link;
                load_terrain_symbols(g);
              }),
              0);
    EXPECT_TRUE(any_contains(p, "The SYMBOL SET specified in this map"));
    EXPECT_TRUE(logged(p, "exec hublan"));
  }
  // A missing map is the other kind.
  fs::remove("AB.MAP");
  plat::HeadlessPlatform p{script_config("key Space\n")};
  EXPECT_EQ(run(p, [](Game& g) { load_map(g); }), 0);
  EXPECT_TRUE(any_contains(p, "The MAP FILE specified in this game set"));
}

TEST_F(Loading, MissingUnitSymbolFileShowsTheWarningThenTheMainMenu) {
  fs::remove("AB.SYM");
  plat::HeadlessPlatform p{script_config("key Space\n")};
  EXPECT_EQ(run(p, [](Game& g) {
              // No map header is read here, so the set's name is given by hand.
              g.terrain_file_name = "AB.SET";
              load_unit_symbols(g);
            }),
            0);
  EXPECT_TRUE(logged(p, "text 99 100 9 \"WARNING: THE SYMBOL SET SELECTED FOR THIS GAME DOES NOT\""));
  EXPECT_TRUE(logged(p, "text 99 250 10 \"PLEASE HIT ANY KEY TO RETURN TO THE MAIN MENU.\""));
  ASSERT_GE(p.log().size(), 2u);
  EXPECT_TRUE(logged(p, "exec hublan"));
}

TEST_F(Loading, TruncatedMapFilesGiveMessagesNotCrashes) {
  const auto whole = formats::write_map(map());
  std::string keys;
  // How many messages wait for a key depends on the cut, so the script holds more keys than should
  // be needed.
  for (int i = 0; i < 40; ++i) keys += "key Space\n";
  int ended = 0;
  // The last two cuts count back from the end, so they stay in the file's tail if map() grows.
  for (size_t cut : {size_t{3}, size_t{12}, size_t{20}, size_t{40}, size_t{51}, whole.size() - 30, whole.size() - 5}) {
    SCOPED_TRACE(cut);
    // For a file shorter than 30 bytes the unsigned subtraction would wrap to a huge number. This
    // stops the test before that is used as an offset.
    ASSERT_LT(cut, whole.size());
    write("AB.MAP", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
    plat::HeadlessPlatform p{script_config(keys.c_str())};
    const int status = run(p, [](Game& g) {
      // Stands in for load_terrain_symbols, which this test does not call: two terrains are known,
      // and hex 5 uses number 1.
      g.syms.last_terrain_number = 2;
      load_map(g);
      // Whatever was loaded is consistent enough to index and look up.
      EXPECT_EQ(g.map.hex.size(), static_cast<size_t>(g.map.maxx) * g.map.maxy);
    });
    // Either the map loaded or the load ended as fatal. Status 0, the way out for a missing file,
    // is not accepted.
    EXPECT_TRUE(status == -1 || status == 1) << "status " << status;
    if (status == 1) {
      ++ended;
      // A fatal load always says why, beyond the loading box's own two lines.
      const auto n = std::count_if(p.log().begin(), p.log().end(), [](const std::string& l) { return l.rfind("text ", 0) == 0; });
      EXPECT_GT(n, 2);
    }
  }
  // Without this count the loop would also pass if no cut were ever treated as fatal.
  EXPECT_GT(ended, 0) << "a map cut inside its hexes cannot be loaded";
}

}  // namespace
