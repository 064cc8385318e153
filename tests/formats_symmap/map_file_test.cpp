// Map file reading and writing: the sections, their defaults, and damaged or cut-off files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/map_file.h"
#include "platform/files.h"

namespace formats {
namespace {

using Bytes = std::vector<uint8_t>;

void add(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
// Splits a location into two base-200 digits, high digit first: 30000 becomes {150, 0} and 39999
// becomes {199, 199}. Up to 39999 both bytes stay below 200, so a location made here can't look
// like the 254 that closes a section.
Bytes pair(uint16_t v) { return {static_cast<uint8_t>(v / 200), static_cast<uint8_t>(v % 200)}; }
// Pads with zeros up to width, and cuts a longer string down to it, so the records built from this
// keep a fixed length.
Bytes text(const std::string& s, size_t width) {
  Bytes b(s.begin(), s.end());
  b.resize(width, 0);
  return b;
}
// One placename record: 2 location bytes, 1 symbol byte and 12 name bytes, 15 in total. The
// damaged-section test relies on that length.
Bytes city(uint16_t loc, uint8_t sym, const std::string& name) {
  Bytes b = pair(loc);
  b.push_back(sym);
  add(b, text(name, 12));
  return b;
}
Bytes loc_sym(uint16_t loc, uint8_t sym) {
  Bytes b = pair(loc);
  b.push_back(sym);
  return b;
}
// Builds an 8-byte mapsheet record. Taking the name as a char[3] reference makes the compiler
// insist on two characters plus the terminator, and lets "\0\0" through whole, where a conversion
// to std::string would stop at the first zero.
Bytes sheet(const char (&name)[3], uint16_t sx, uint8_t w, uint16_t sy, uint8_t h) {
  Bytes b{static_cast<uint8_t>(name[0]), static_cast<uint8_t>(name[1])};
  add(b, pair(sx));
  b.push_back(w);
  add(b, pair(sy));
  b.push_back(h);
  return b;
}
// Four bytes, one more than loc_sym, because a hexline carries its sides in a byte of their own.
Bytes hexline(uint16_t loc, uint8_t sym, uint8_t sides) {
  Bytes b = pair(loc);
  b.push_back(sym);
  b.push_back(sides);
  return b;
}

// A map file put together section by section, so a test can damage exactly one of them.
struct RawMap {
  std::string title = "TEST MAP";
  uint8_t maxx = 2, maxy = 2, header_end = 254;
  std::string link = "AB.SET";
  // Three bytes per hex (ter, ter2, other), so 12 bytes fill the 2 by 2 map. Hex 1 is {2, 3,
  // 0x80}; many tests check its ter of 2 to show that the reader was still in step when it reached
  // the hexes. A test that changes maxx or maxy must change this too.
  Bytes hexes = {1, 0, 0, 2, 3, 0x80, 0, 0, 0x02, 4, 0, 0x40};
  Bytes extra;  // between the hexes and their 254
  Bytes cities = [] {
    Bytes b = city(2, 1, "Arnhem");
    add(b, city(30000, 0, ""));
    return b;
  }();
  // The type byte works out to 12, the value the tests expect back. Location 30000 marks the end
  // record here as it does in the placenames and contents.
  Bytes hexsides = [] {
    Bytes b = loc_sym(1, 8 * 1 + 4);
    add(b, loc_sym(30000, 0));
    return b;
  }();
  // Each type takes 16 bytes, four numbers and a 12-byte name. This table has no end record. The
  // second colour is 35, above 15, and must come back unchanged.
  Bytes types = [] {
    Bytes b = {9, 1, 2, 3};
    add(b, text("RIVER", 12));
    add(b, Bytes{15 + 20, 1, 1, 2});
    add(b, text("ROAD", 12));
    return b;
  }();
  // Five tables that each get their own closing 254. The first holds one real record at location 3
  // and the other four hold just the end record, so a reader that mixed up the tables would fail
  // the checks on sizes.
  std::array<Bytes, 5> contents = [] {
    std::array<Bytes, 5> c;
    for (auto& t : c) t = loc_sym(30000, 0);
    add(c[0], {});
    c[0] = loc_sym(3, 2);
    add(c[0], loc_sym(30000, 0));
    return c;
  }();
  // A record of width 0 ends the mapsheet table, so by default the map has no sheets.
  Bytes sheets = sheet("\0\0", 0, 0, 0, 0);
  // The x offset, the y offset and a byte the reader ignores. This part has a fixed length and no
  // closing 254, so an offset byte may take any value; sample_map stores -3 as 253.
  Bytes offsets = {1, 2, 0};
  // When unset, nothing is written, not even the closing 254, which is how a file without this
  // section looks. An empty but set value would still write the 254.
  std::optional<Bytes> hexlines;
  // Up to four bytes in this order: placename colour, draw names flag, slanted hexsides, mapsheet
  // orientation. A shorter list leaves the later ones to their defaults.
  Bytes settings;

  // Joins the parts in the order the reader expects them. The title runs up to '{' and the link up
  // to ':', while the later sections close with 254. Nothing is checked or corrected here, so a
  // damaged field reaches the reader exactly as the test set it.
  Bytes bytes() const {
    Bytes b(title.begin(), title.end());
    b.push_back('{');
    add(b, {maxx, maxy, header_end});
    add(b, Bytes(link.begin(), link.end()));
    b.push_back(':');
    add(b, hexes);
    add(b, extra);
    b.push_back(254);
    for (const Bytes* s : {&cities, &hexsides, &types}) {
      add(b, *s);
      b.push_back(254);
    }
    for (const auto& c : contents) {
      add(b, c);
      b.push_back(254);
    }
    add(b, sheets);
    b.push_back(254);
    add(b, offsets);
    if (hexlines) {
      add(b, *hexlines);
      b.push_back(254);
    }
    add(b, settings);
    return b;
  }
};

// Keeps the result together with the diagnostics in the order they came, so that a test can check
// both and print the messages when it fails.
struct Read {
  std::optional<MapData> map;
  std::vector<Diagnostic> said;
  std::string messages() const {
    std::string s;
    for (const auto& d : said) s += "[" + d.message + "]";
    return s;
  }
};
// The default of 10 lets terrain numbers 0 to 9 through, which covers the symbols RawMap uses; a
// test that needs the limit itself passes it explicitly.
Read read(const Bytes& b, int last_terrain_number = 10) {
  Read r;
  r.map = read_map(b, last_terrain_number, [&r](const Diagnostic& d) { r.said.push_back(d); });
  return r;
}

// Cuts at the first zero. If there is none, find gives npos and the whole array is returned, so a
// name that fills its field is handled without reading past the end.
std::string str(std::span<const uint8_t> a) {
  std::string s(a.begin(), a.end());
  return s.substr(0, s.find('\0'));
}

// Every table must end with its end record, whatever the file held.
void expect_tables_closed(const MapData& m) {
  EXPECT_EQ(m.hex.size(), size_t{m.maxx} * m.maxy);
  ASSERT_FALSE(m.cities.empty());
  EXPECT_EQ(m.cities.back().loc, kEndLoc);
  ASSERT_FALSE(m.hexsides.empty());
  EXPECT_EQ(m.hexsides.back().loc, kEndLoc);
  EXPECT_FALSE(m.hexsidetype.empty());
  for (const auto& c : m.hex_c) {
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.back().loc, kEndLoc);
  }
  ASSERT_FALSE(m.mapsheets.empty());
  EXPECT_EQ(m.mapsheets.back().width, 0);
  ASSERT_FALSE(m.hexlines.empty());
  EXPECT_EQ(m.hexlines.back().loc, kEndLoc);
}

TEST(MapRead, WellFormedMapFillsEveryTable) {
  RawMap raw;
  raw.hexlines = hexline(1, 1, 0x90);
  add(*raw.hexlines, hexline(30000, 0, 0));
  raw.settings = {7, 9, 0, 3};
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map) << r.messages();
  EXPECT_TRUE(r.said.empty()) << r.messages();
  const MapData& m = *r.map;
  EXPECT_EQ(str(m.map_name), "TEST MAP");
  EXPECT_EQ(str(m.link), "AB.SET");
  EXPECT_EQ(m.maxx, 2);
  EXPECT_EQ(m.maxy, 2);
  ASSERT_EQ(m.hex.size(), 4u);
  EXPECT_EQ(m.hex[1].ter, 2);
  EXPECT_EQ(m.hex[1].ter2, 3);
  EXPECT_EQ(m.hex[1].other, 0x80);
  ASSERT_EQ(m.cities.size(), 2u);
  EXPECT_EQ(m.cities[0].loc, 2);
  EXPECT_EQ(str(m.cities[0].name), "Arnhem");
  ASSERT_EQ(m.hexsides.size(), 2u);
  EXPECT_EQ(m.hexsides[0].sym, 12);
  ASSERT_EQ(m.hexsidetype.size(), 2u);
  EXPECT_EQ(m.hexsidetype[1].color, 35);
  EXPECT_EQ(str(m.hexsidetype[1].name), "ROAD");
  ASSERT_EQ(m.hex_c[0].size(), 2u);
  EXPECT_EQ(m.hex_c[0][0].loc, 3);
  EXPECT_EQ(m.hex_c[0][0].sym, 2);
  // One entry, the end record, because contents tables 1 to 4 of RawMap hold nothing else.
  EXPECT_EQ(m.hex_c[4].size(), 1u);
  EXPECT_EQ(m.xoffset, 1);
  EXPECT_EQ(m.yoffset, 2);
  ASSERT_EQ(m.hexlines.size(), 2u);
  EXPECT_EQ(m.hexlines[0].sides, 0x90);
  EXPECT_EQ(m.placename_color, 7);
  EXPECT_EQ(m.draw_names_flag, 9);
  EXPECT_EQ(m.draw_hexsides_slanted, 0);
  EXPECT_EQ(m.mapsheet_orientation, 3);
  expect_tables_closed(m);
}

TEST(MapRead, NoHexlinesNorSettingsGivesDefaults) {
  RawMap raw;  // ends right after the ignored byte
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  EXPECT_TRUE(r.said.empty()) << r.messages();
  ASSERT_EQ(r.map->hexlines.size(), 1u);
  EXPECT_EQ(r.map->hexlines[0].loc, kEndLoc);
  EXPECT_EQ(r.map->hexlines[0].sym, 0);
  EXPECT_EQ(r.map->hexlines[0].sides, 0);
  EXPECT_EQ(r.map->placename_color, 15);
  EXPECT_EQ(r.map->draw_names_flag, 62);
  EXPECT_EQ(r.map->draw_hexsides_slanted, 1);
  EXPECT_EQ(r.map->mapsheet_orientation, 1);
}

TEST(MapRead, TerrainNumbersNotBelowTheSymbolCountReadAsZero) {
  RawMap raw;
  // With a count of 10 this tries both sides of the limit in both terrain bytes: hex 0 has 10 and
  // 10, hex 1 has 9 and 9, hex 2 has 255 in the first and hex 3 has 11 in the second. The 9s stay
  // and the rest become 0.
  raw.hexes = {10, 10, 0, 9, 9, 0, 255, 0, 0, 0, 11, 0};
  raw.cities = city(0, 10, "A");
  add(raw.cities, city(1, 9, "B"));
  add(raw.cities, city(30000, 0, ""));
  raw.contents[2] = loc_sym(0, 10);
  add(raw.contents[2], loc_sym(1, 9));
  add(raw.contents[2], loc_sym(30000, 0));
  const auto r = read(raw.bytes(), 10);
  ASSERT_TRUE(r.map);
  const auto& h = r.map->hex;
  EXPECT_EQ(h[0].ter, 0);
  EXPECT_EQ(h[0].ter2, 0);
  EXPECT_EQ(h[1].ter, 9);
  EXPECT_EQ(h[1].ter2, 9);
  EXPECT_EQ(h[2].ter, 0);
  EXPECT_EQ(h[3].ter2, 0);
  EXPECT_EQ(r.map->cities[0].sym, 0);
  EXPECT_EQ(r.map->cities[1].sym, 9);
  EXPECT_EQ(r.map->hex_c[2][0].sym, 0);
  EXPECT_EQ(r.map->hex_c[2][1].sym, 9);
}

TEST(MapRead, EndRecordsKeepTheirSymbol) {
  // A placename end record in the middle of the table, and a contents end record, keep their sym.
  RawMap raw;
  // At an ordinary location a symbol of 200 would read as 0 with a count of 10. Location 30000
  // exempts it. A second end record follows because the reader overwrites the last placename,
  // which would otherwise wipe out the 200.
  raw.cities = city(30000, 200, "");
  add(raw.cities, city(30000, 0, ""));
  raw.contents[1] = loc_sym(30000, 200);
  const auto r = read(raw.bytes(), 10);
  ASSERT_TRUE(r.map);
  EXPECT_EQ(r.map->cities[0].sym, 200);
  EXPECT_EQ(r.map->hex_c[1][0].sym, 200);
}

TEST(MapRead, LastPlacenameIsAlwaysTheEndRecord) {
  RawMap raw;
  raw.cities = city(2, 1, "Arnhem");
  add(raw.cities, city(3, 1, "Nijmegen"));  // the file's last record is not an end record
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  // Still two: the last record is overwritten by the end record instead of one being added, so
  // Nijmegen is lost. The hexsides and contents tables differ here, as they grow by one when the
  // end record is absent.
  ASSERT_EQ(r.map->cities.size(), 2u);
  EXPECT_EQ(r.map->cities[0].loc, 2);
  EXPECT_EQ(r.map->cities[1].loc, kEndLoc);
  EXPECT_EQ(r.map->cities[1].sym, 0);
  EXPECT_EQ(str(r.map->cities[1].name), "");
}

TEST(MapRead, PlacenameSectionNotAMultipleOf15IsReportedAndRecovered) {
  // The clean section is 30 bytes, so these give 31, 37 and 44. Each still holds two whole 15-byte
  // records, and 1 and 14 are the smallest and largest possible remainders.
  for (size_t stray : {1u, 7u, 14u}) {
    RawMap raw;
    raw.cities.insert(raw.cities.end(), stray, 'x');
    const auto r = read(raw.bytes());
    ASSERT_TRUE(r.map) << stray;
    ASSERT_EQ(r.said.size(), 1u) << r.messages();
    EXPECT_EQ(r.said[0].message, "Map file corruption error 1, will attempt to correct.");
    EXPECT_TRUE(r.said[0].wait_key);
    EXPECT_FALSE(r.said[0].fatal);
    // Reading picks up again at the hexsides: everything after reads as in the clean file.
    EXPECT_EQ(r.map->cities.size(), 2u);
    ASSERT_EQ(r.map->hexsides.size(), 2u);
    EXPECT_EQ(r.map->hexsides[0].sym, 12);
    EXPECT_EQ(r.map->hexsidetype.size(), 2u);
    EXPECT_EQ(r.map->hex_c[0][0].loc, 3);
    EXPECT_EQ(r.map->xoffset, 1);
  }
}

TEST(MapRead, EmptyPlacenameSectionStillHasItsEndRecord) {
  RawMap raw;
  // Zero bytes are a multiple of 15, so no corruption is reported, yet the table must still get
  // its end record.
  raw.cities.clear();
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  EXPECT_TRUE(r.said.empty()) << r.messages();
  ASSERT_EQ(r.map->cities.size(), 1u);
  EXPECT_EQ(r.map->cities[0].loc, kEndLoc);
}

TEST(MapRead, HeaderEndOtherThan254IsReportedWithoutKeyWait) {
  RawMap raw;
  // The byte is wrong but still takes up its place, so the link starts where it should and the map
  // loads with a message that doesn't stop for a key.
  raw.header_end = 7;
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  ASSERT_EQ(r.said.size(), 1u);
  EXPECT_EQ(r.said[0].message, "File Error #12! ");
  EXPECT_FALSE(r.said[0].wait_key);
  EXPECT_EQ(str(r.map->link), "AB.SET");
  EXPECT_EQ(r.map->hex[1].ter, 2);
}

TEST(MapRead, FurtherBytesAfterTheHexesAreSkipped) {
  RawMap raw;
  // Five bytes are not a whole number of 3-byte hexes. The reader takes maxx times maxy hexes and
  // then skips ahead to the 254, so the placenames still start at the right byte.
  raw.extra = {1, 2, 3, 4, 5};
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  EXPECT_TRUE(r.said.empty());
  EXPECT_EQ(str(r.map->cities[0].name), "Arnhem");
}

TEST(MapRead, HexsideSectionOfBadLengthGivesError2) {
  RawMap raw;
  raw.hexsides = loc_sym(1, 12);
  // Makes the section 5 bytes long, one full record and two bytes of a second.
  add(raw.hexsides, pair(5));  // a record without its type byte
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  ASSERT_EQ(r.said.size(), 1u) << r.messages();
  EXPECT_EQ(r.said[0].message, " error 2 ");
  EXPECT_TRUE(r.said[0].wait_key);
  // The cut record keeps its location with type 0, then the end record is added.
  ASSERT_EQ(r.map->hexsides.size(), 3u);
  EXPECT_EQ(r.map->hexsides[1].loc, 5);
  EXPECT_EQ(r.map->hexsides[1].sym, 0);
  EXPECT_EQ(r.map->hexsides[2].loc, kEndLoc);
  EXPECT_EQ(r.map->hexsidetype.size(), 2u);
}

TEST(MapRead, HexsideTypeSectionOfBadLengthIsFatalError3) {
  RawMap raw;
  // The section grows from 32 to 33 bytes, no longer a multiple of 16. Unlike the placename and
  // hexside sections, a bad length here stops the read and yields no map.
  raw.types.push_back(1);
  const auto r = read(raw.bytes());
  EXPECT_FALSE(r.map);
  ASSERT_EQ(r.said.size(), 1u);
  EXPECT_EQ(r.said[0].message, " error 3 ");
  EXPECT_TRUE(r.said[0].wait_key);
  EXPECT_TRUE(r.said[0].fatal);
}

TEST(MapRead, TablesWithoutEndRecordGetOne) {
  RawMap raw;
  raw.hexsides = loc_sym(1, 12);
  raw.contents[3] = loc_sym(2, 1);
  raw.contents[4].clear();
  raw.sheets = sheet("A1", 0, 2, 0, 2);
  raw.types.clear();
  raw.hexlines = hexline(1, 0, 0x80);
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  EXPECT_TRUE(r.said.empty()) << r.messages();
  expect_tables_closed(*r.map);
  EXPECT_EQ(r.map->hexsides.size(), 2u);
  EXPECT_EQ(r.map->hex_c[3].size(), 2u);
  EXPECT_EQ(r.map->hex_c[4].size(), 1u);
  EXPECT_EQ(r.map->mapsheets.size(), 2u);
  EXPECT_EQ(r.map->hexsidetype.size(), 1u);  // one zeroed type
  EXPECT_EQ(r.map->hexlines.size(), 2u);
}

TEST(MapRead, MapsheetRecordsDecideUseAndNamesArePrintable) {
  struct Case {
    Bytes sheets;
    bool use;
  };
  Bytes two = sheet("A\x01", 0, 2, 0, 2);
  add(two, sheet("\0\0", 0, 0, 0, 0));
  // The end record alone and an entirely empty section both mean that no sheets are in use; one
  // record with a real width before the end record turns them on.
  const Case cases[] = {{sheet("\0\0", 0, 0, 0, 0), false}, {two, true}, {{}, false}};
  for (const auto& c : cases) {
    RawMap raw;
    raw.sheets = c.sheets;
    const auto r = read(raw.bytes());
    ASSERT_TRUE(r.map);
    EXPECT_EQ(r.map->sets_use_mapsheets, c.use) << c.sheets.size();
    EXPECT_EQ(r.map->mapsheets.back().width, 0);
  }
  RawMap raw;
  raw.sheets = two;
  const auto r = read(raw.bytes());
  ASSERT_EQ(r.map->mapsheets.size(), 2u);
  EXPECT_EQ(r.map->mapsheets[0].sheet[0], 'A');
  // The unprintable byte 1 was replaced by a space. The same happens to the zeros in the end
  // record's name, checked below.
  EXPECT_EQ(r.map->mapsheets[0].sheet[1], ' ');
  EXPECT_EQ(r.map->mapsheets[0].width, 2);
  EXPECT_EQ(r.map->mapsheets[1].sheet[0], ' ');
}

TEST(MapRead, TrailingSettingsAreClamped) {
  struct Case {
    Bytes settings;
    uint8_t color, names, slanted, orientation;
  };
  // Settings bytes followed by the expected colour, names flag, slanted and orientation. Colours
  // above 15 become 15. The names flag takes any byte. Slanted keeps 127 but 128 falls back to 1.
  // Orientations 0 and 7 fall back to 1, while 2 is kept. The first row shows the defaults for the
  // bytes that are absent.
  const Case cases[] = {
      {{7}, 7, 62, 1, 1},
      {{200, 0, 128, 7}, 15, 0, 1, 1},
      {{16, 255, 127, 0}, 15, 255, 127, 1},
      {{0, 62, 1, 2}, 0, 62, 1, 2},
  };
  for (const auto& c : cases) {
    RawMap raw;
    raw.hexlines = hexline(30000, 0, 0);  // its 254 comes before the colour and is skipped
    raw.settings = c.settings;
    const auto r = read(raw.bytes());
    ASSERT_TRUE(r.map);
    EXPECT_EQ(r.map->placename_color, c.color);
    EXPECT_EQ(r.map->draw_names_flag, c.names);
    EXPECT_EQ(r.map->draw_hexsides_slanted, c.slanted);
    EXPECT_EQ(r.map->mapsheet_orientation, c.orientation);
  }
}

TEST(MapRead, LongTitleAndLinkKeepTheirFirstBytes) {
  RawMap raw;
  raw.title = "A TITLE WELL OVER TWENTY BYTES";
  raw.link = "ABCDEFGHIJKLMNOP.SET";
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  // Compared over the whole array, not through str, because a full field of 20 bytes has no
  // terminating zero. The same goes for the 13 bytes of the link.
  EXPECT_EQ(std::string(r.map->map_name.begin(), r.map->map_name.end()), "A TITLE WELL OVER TW");
  EXPECT_EQ(std::string(r.map->link.begin(), r.map->link.end()), "ABCDEFGHIJKLM");
  EXPECT_EQ(r.map->hex[1].ter, 2);
  // The header can also be read by itself, and must cut the title and link the same way as the
  // full read.
  const auto h = read_map_header(raw.bytes());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->map_name, r.map->map_name);
  EXPECT_EQ(h->link, r.map->link);
}

TEST(MapRead, UnreadableHeaderOrNoHexesIsFatal) {
  RawMap zero;
  zero.maxx = 0;
  zero.hexes.clear();
  // In order: no '{' after the title, a header that stops after one size byte, a link without its
  // ':', a map of zero width, and an empty file. Each must give one fatal message and no map.
  const Bytes cases[] = {Bytes{'A', 'B'}, Bytes{'A', '{', 2}, Bytes{'A', '{', 2, 2, 254, 'A', 'B'}, zero.bytes(), {}};
  for (const auto& b : cases) {
    const auto r = read(b);
    EXPECT_FALSE(r.map);
    ASSERT_EQ(r.said.size(), 1u);
    EXPECT_TRUE(r.said[0].fatal);
  }
  EXPECT_FALSE(read_map_header(Bytes{'A', '{', 2, 2, 254, 'A', 'B'}));
}

TEST(MapRead, EveryCutOffLengthReadsSafely) {
  RawMap raw;
  raw.extra = {5};
  raw.hexlines = hexline(1, 1, 0x90);
  add(*raw.hexlines, hexline(30000, 0, 0));
  raw.settings = {7, 9, 0, 3};
  const Bytes full = raw.bytes();
  bool saw_cut_message = false;
  // Tries each proper prefix, from the empty file to one byte short. Either there is no map and
  // the last message is fatal, or there is a map with closed tables and no fatal message.
  for (size_t n = 0; n < full.size(); ++n) {
    const Bytes part(full.begin(), full.begin() + static_cast<ptrdiff_t>(n));
    const auto r = read(part);
    if (!r.map) {
      ASSERT_FALSE(r.said.empty()) << n;
      EXPECT_TRUE(r.said.back().fatal) << n;
      continue;
    }
    expect_tables_closed(*r.map);
    for (const auto& d : r.said) {
      EXPECT_FALSE(d.fatal) << n;
      // Gathered over the whole loop because not each cut is an error: a file that stops right
      // after the offsets, for example, is complete and just takes the defaults.
      saw_cut_message |= d.message.find("ends early") != std::string::npos;
    }
  }
  EXPECT_TRUE(saw_cut_message);
}

TEST(MapRead, LocationsBeyondTheMapAreKeptAsRead) {
  RawMap raw;
  raw.hexsides = loc_sym(39999, 12);
  // 253 lies above the base-200 digits that pair makes. The reader still computes 253 * 200 + 253
  // = 50853 without clamping, although a 2 by 2 map has only locations 0 to 3.
  add(raw.hexsides, {253, 253, 0});
  add(raw.hexsides, loc_sym(30000, 0));
  const auto r = read(raw.bytes());
  ASSERT_TRUE(r.map);
  EXPECT_EQ(r.map->hexsides[0].loc, 39999);
  EXPECT_EQ(r.map->hexsides[1].loc, 253 * 200 + 253);
}

// Builds a map with something in each table by way of the reader, so the write tests start from
// values the reader has already accepted. It must read without messages: a value the reader
// corrected would no longer be the one set here.
MapData sample_map() {
  RawMap raw;
  raw.maxx = 4;
  raw.maxy = 3;
  raw.hexes.clear();
  // Terrain stays in 0 to 4 and 0 to 2, below the count of 10, so nothing is zeroed. Twelve hexes
  // match the 4 by 3 size.
  for (int i = 0; i < 12; ++i) add(raw.hexes, {static_cast<uint8_t>(i % 5), static_cast<uint8_t>(i % 3), 0x81});
  Bytes sheets = sheet("AB", 0, 2, 0, 3);
  add(sheets, sheet("CD", 2, 2, 0, 3));
  add(sheets, sheet("  ", 0, 0, 0, 0));
  raw.sheets = sheets;
  raw.offsets = {static_cast<uint8_t>(-3), 40, 0};
  raw.hexlines = hexline(5, 1, 0x84);
  add(*raw.hexlines, hexline(30000, 0, 0));
  raw.settings = {4, 62, 0, 2};
  auto r = read(raw.bytes());
  EXPECT_TRUE(r.said.empty()) << r.messages();
  return *r.map;
}

TEST(MapWrite, WrittenMapReadsBackTheSame) {
  const MapData m = sample_map();
  ASSERT_TRUE(m.sets_use_mapsheets);
  EXPECT_EQ(m.xoffset, -3);
  const Bytes b = write_map(m);
  const auto r = read(b);
  ASSERT_TRUE(r.map);
  EXPECT_TRUE(r.said.empty()) << r.messages();
  EXPECT_TRUE(*r.map == m);
  // Writing again must give identical bytes, which also catches differences in the file that the
  // comparison of two MapData values can't show.
  EXPECT_EQ(write_map(*r.map), b);
}

TEST(MapWrite, WriterClosesTablesAndKeepsBytesOutOfSectionEnds) {
  MapData m = sample_map();
  // Written raw, the 254 would end the section in the middle of a record; the writer stores 0 in
  // its place.
  m.hexsides = {hexside_struct{4, 254}};  // no end record, and a type byte equal to the section end
  m.hex_c[2].clear();
  m.mapsheets.clear();
  // The end record matters most here: the reader overwrites the last placename, so without one
  // from the writer the city X would be lost. Its name also holds a 254, which must not reach the
  // file.
  m.cities = {city_struct{1, 2, {'X', 254}}};
  const auto r = read(write_map(m));
  ASSERT_TRUE(r.map);
  EXPECT_TRUE(r.said.empty()) << r.messages();
  expect_tables_closed(*r.map);
  ASSERT_EQ(r.map->hexsides.size(), 2u);
  EXPECT_EQ(r.map->hexsides[0].sym, 0);
  ASSERT_EQ(r.map->cities.size(), 2u);
  EXPECT_EQ(str(r.map->cities[0].name), "X");
  // The sample had sheets in use, but the flag is worked out from the records on reading, and only
  // the end record was written.
  EXPECT_FALSE(r.map->sets_use_mapsheets);
}

TEST(SetFileNames, LinkGivesTheThreeNames) {
  struct Case {
    std::string link, terrain, set, unit;
  };
  // Terrain and set names keep what stands before the dot, the unit name just the first two
  // characters, so ABCD.SET leads to AB.sym. The last row shows that the extension in the link
  // isn't needed.
  const Case cases[] = {
      {"AB.SET", "AB.TER", "AB.SET", "AB.sym"},
      {"ABCD.SET", "ABCD.TER", "ABCD.SET", "AB.sym"},
      {"XY.", "XY.TER", "XY.SET", "XY.sym"},
  };
  for (const auto& c : cases) {
    std::array<uint8_t, 13> link{};
    std::copy(c.link.begin(), c.link.end(), link.begin());
    const auto f = set_file_names(link);
    EXPECT_EQ(f.terrain, c.terrain);
    EXPECT_EQ(f.set, c.set);
    EXPECT_EQ(f.unit, c.unit);
  }
}

TEST(SetFileNames, LinkCannotNameAFileOutsideTheDirectory) {
  struct Case {
    std::string link;
    bool terrain_refused, unit_refused;
  };
  // The stem before the first dot and the first two characters are judged separately. "../AB.SET"
  // has an empty stem, so no slash gets into the terrain name, but its first two characters are
  // ".." and the unit name is refused. "AB/..SET" is the reverse: the stem "AB/" is refused while
  // "AB" is fine.
  const Case cases[] = {{"../AB.SET", false, true}, {"/etc/x.SET", true, true}, {"A/B.SET", true, true},
                        {"AB/..SET", true, false},  {"a\\b.SET", true, true},  {"./.SET", false, true}};
  for (const auto& c : cases) {
    std::array<uint8_t, 13> link{};
    std::copy_n(c.link.begin(), std::min<size_t>(c.link.size(), 13), link.begin());
    const auto f = set_file_names(link);
    // Whatever is not refused is a plain name of this directory.
    for (const auto* name : {&f.terrain, &f.set, &f.unit})
      EXPECT_TRUE(name->empty() || plat::files::is_plain_name(*name)) << c.link << " -> " << *name;
    EXPECT_EQ(f.terrain.empty(), c.terrain_refused) << c.link << " -> " << f.terrain;
    // Shares the expectation of the terrain name because both are built from the same stem. A
    // refused name comes back empty.
    EXPECT_EQ(f.set.empty(), c.terrain_refused) << c.link << " -> " << f.set;
    EXPECT_EQ(f.unit.empty(), c.unit_refused) << c.link << " -> " << f.unit;
  }
}

}  // namespace
}  // namespace formats
