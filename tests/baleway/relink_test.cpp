// Relinking imported files, their display names and the free names of the game directory, on bytes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "formats/map_file.h"
#include "formats/relink.h"

namespace {

using formats::relink::Kind;
using Bytes = std::vector<uint8_t>;

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// The byte that ends both the title and the map link in a saved game, held as a one-byte vector so
// that cat can join it to text.
const Bytes E{254};

TEST(Relink, SavedGameMapNameIsReplacedWholeWhateverItsLength) {
  // The tail holds a 254 of its own, so a relink that looked past the first 254 after the link
  // would lose bytes here.
  const Bytes rest = {0, 7, 250, 1, 2, 254, 'r'};
  // The last name has no extension at all: the old link is bounded by its 254, not by its length
  // or its form.
  for (const std::string old : {"A.MAP", "AB.MAP", "ABCD.MAP", "ABCDEFGH.MAP", "ABC"}) {
    const Bytes src = cat({bytes("OLD TITLE"), E, bytes(old), E, rest});
    const auto out = formats::relink::relink_saved_game(src, "NEW", "CD.MAP");
    // An assertion rather than an expectation, since the next line dereferences the optional.
    ASSERT_TRUE(out) << old;
    EXPECT_EQ(*out, cat({bytes("NEW"), E, bytes("CD.MAP"), E, rest})) << old;
  }
}

TEST(Relink, MapSetLinkIsReplacedWholeAndTheHeaderKept) {
  const Bytes hexes = {1, 2, 3, 4, 5, 6, 254, 9};
  for (const std::string old : {"A.SET", "AB.SET", "ABCD.SET", "ABCDEFGHI.SET"}) {
    const Bytes src = cat({bytes("SOME MAP"), {'{', 2, 1, 254}, bytes(old), bytes(":"), hexes});
    const auto out = formats::relink::relink_map(src, "RENAMED", "AC.SET");
    ASSERT_TRUE(out) << old;
    EXPECT_EQ(*out, cat({bytes("RENAMED"), {'{', 2, 1, 254}, bytes("AC.SET:"), hexes})) << old;
  }
}

// The title ends where the map reader ends it, at its '{': a 254 inside it (or a title longer than any
// writer makes) is title, and the imported map reads back with the chosen link.
TEST(Relink, MapTitleEndsWhereTheReaderEndsIt) {
  const Bytes hexes = {1, 2, 3, 254};
  for (const Bytes& title : {cat({bytes("OLD"), E, bytes("MAP")}), bytes(std::string(21, 'T'))}) {
    const Bytes src = cat({title, {'{', 2, 1, 254}, bytes("AB.SET:"), hexes});
    const auto out = formats::relink::relink_map(src, "NEW", "AC.SET");
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, cat({bytes("NEW"), {'{', 2, 1, 254}, bytes("AC.SET:"), hexes}));
    const auto header = formats::read_map_header(*out);
    ASSERT_TRUE(header);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header->link.data())), "AC.SET");
  }
  // Without its '{' the reader takes nothing for a map, nor does the relinker.
  EXPECT_FALSE(formats::relink::relink_map(cat({bytes("SOME MAP"), {254, 2, 1, 254}, bytes("AB.SET:")}), "X", "AC.SET"));
}

TEST(Relink, DamagedSourcesAndBadTitlesAreRefused) {
  const std::string t20(20, 'T'), t21(21, 'T');
  struct Case {
    const char* what;
    Kind kind;
    Bytes src;
    std::string title;
  };
  const std::vector<Case> cases = {
      {"game title without 254", Kind::saved_game, cat({bytes(t21), E, bytes("AB.MAP"), E}), "X"},
      {"game link without 254", Kind::saved_game, cat({bytes("T"), E, bytes("ABCDEFGHIJ.MAP"), E}), "X"},
      {"game file ends in the link", Kind::saved_game, cat({bytes("T"), E, bytes("AB.M")}), "X"},
      {"empty game file", Kind::saved_game, {}, "X"},
      {"map title without end", Kind::map, cat({bytes(t21), {2, 2, 254}, bytes("AB.SET:")}), "X"},
      {"map ends in its header", Kind::map, cat({bytes("M{"), {2}}), "X"},
      {"map link without ':'", Kind::map, cat({bytes("M{"), {2, 2, 254}, bytes("ABCDEFGHIJ.SET:")}), "X"},
      {"'{' in a map title", Kind::map, cat({bytes("M{"), {2, 2, 254}, bytes("AB.SET:")}), "A{B"},
      {"title too long", Kind::saved_game, cat({bytes("T"), E, bytes("AB.MAP"), E}), t21},
      {"set header too short", Kind::symbol_set, {3, 15}, "X"},
      {"set factor 0", Kind::symbol_set, {3, 0, 28}, "X"},
      {"set factor 61", Kind::symbol_set, {61, 15, 28}, "X"},
      {"set factor negative", Kind::symbol_set, {3, 15, 200}, "X"},
  };
  for (const auto& c : cases) {
    std::optional<Bytes> out;
    switch (c.kind) {
      case Kind::saved_game: out = formats::relink::relink_saved_game(c.src, c.title, "CD.MAP"); break;
      case Kind::map: out = formats::relink::relink_map(c.src, c.title, "CD.SET"); break;
      case Kind::symbol_set: out = formats::relink::retitle_set_header(c.src, c.title); break;
    }
    EXPECT_FALSE(out) << c.what;
  }
  // At their limits the same fields are good.
  EXPECT_TRUE(formats::relink::relink_saved_game(cat({bytes(t20), E, bytes("ABCDEFGHI.MAP"), E}), t20, "CD.MAP"));
  EXPECT_TRUE(formats::relink::retitle_set_header(Bytes{1, 60, 28}, ""));
}

// The result is the three factor bytes followed directly by the new title, so "WOODS" gives 8
// bytes and nothing of the longer old name is left behind.
TEST(Relink, SetHeaderKeepsItsFactorsAndTakesTheNewTitle) {
  const Bytes src = cat({{3, 15, 28}, bytes("OLD NAME\0\0\0")});
  EXPECT_EQ(*formats::relink::retitle_set_header(src, "WOODS"), cat({{3, 15, 28}, bytes("WOODS")}));
}

// Unlike relinking, reading a name for display never fails here: with no end byte it takes what
// there is, up to 20 characters, and a set file too short for its three factors gives an empty
// name.
TEST(Relink, DisplayNamesStopAtTheirEndAndShowOddBytesAsSpaces) {
  EXPECT_EQ(formats::relink::display_name(cat({bytes("BATTLE"), E, bytes("AB.MAP")}), Kind::saved_game), "BATTLE");
  EXPECT_EQ(formats::relink::display_name(bytes("HILLS{xx"), Kind::map), "HILLS");
  EXPECT_EQ(formats::relink::display_name(cat({{3, 15, 28}, bytes("SET A")}), Kind::symbol_set), "SET A");
  // Each odd byte becomes one space, so 7 and 200 leave the letters in their places.
  EXPECT_EQ(formats::relink::display_name(Bytes{'A', 7, 'B', 200, 'C'}, Kind::saved_game), "A B C");
  EXPECT_EQ(formats::relink::display_name(bytes(std::string(25, 'Q')), Kind::saved_game), std::string(20, 'Q'));
  EXPECT_EQ(formats::relink::display_name(Bytes{3, 15}, Kind::symbol_set), "");
  EXPECT_EQ(formats::relink::display_name(Bytes{}, Kind::map), "");
  // '{' ends only a map's title.
  EXPECT_EQ(formats::relink::display_name(bytes("A{B"), Kind::saved_game), "A{B");
}

// A file name becomes a link only as two letters, a dot and the extension of the kind asked for,
// which is why "AB.SET" is refused for a map.
TEST(Relink, LinksNameTwoLettersInCapitals) {
  EXPECT_EQ(formats::relink::link_to("ac.set", Kind::symbol_set), "AC.SET");
  EXPECT_EQ(formats::relink::link_to("ZZ.MAP", Kind::map), "ZZ.MAP");
  for (const char* bad : {"ABC.MAP", "A.MAP", "A1.MAP", "AB.SET", "AB.MAPX", "AB_MAP"})
    EXPECT_FALSE(formats::relink::link_to(bad, Kind::map)) << bad;
}

TEST(Relink, FirstFreeNameRunsTheSecondLetterFastest) {
  std::set<std::string> taken = {"AA", "AB", "AD"};
  // Captures the set by reference, so the names inserted below count in the later calls.
  auto is_taken = [&](const std::string& n) { return taken.count(n) > 0; };
  EXPECT_EQ(formats::relink::first_free_name(is_taken), "AC");
  // With AA to AZ all taken, the search moves on to the next first letter.
  for (char b = 'A'; b <= 'Z'; ++b) taken.insert(std::string{'A', b});
  EXPECT_EQ(formats::relink::first_free_name(is_taken), "BA");
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) taken.insert(std::string{a, b});
  // All 676 names are taken, so the result is empty instead of a name that would overwrite a file.
  EXPECT_FALSE(formats::relink::first_free_name(is_taken));
}

// The name comes without its extension, so a dot is refused anywhere in it, as are both kinds of
// slash; a space is allowed.
TEST(Relink, ExportNamesArePlainNames) {
  for (const char* good : {"BATTLE", "MY GAME", "A", "12345678"}) EXPECT_TRUE(formats::relink::is_export_name(good));
  for (const char* bad : {"", "..", "A.B", "../X", "DIR/X", "DIR\\X", "X."})
    EXPECT_FALSE(formats::relink::is_export_name(bad)) << bad;
}

TEST(Relink, ArbitraryBytesAreReadOnlyAsFarAsTheyGo) {
  // Random files of every short length, rich in the bytes that end fields.
  uint32_t state = 12345;
  auto next = [&] {
    // A linear congruential generator with a fixed seed, wrapping at 32 bits, so every run tests
    // the same files. The upper half is returned because the low bits of such a generator repeat
    // quickly.
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  const uint8_t interesting[] = {254, '{', ':', 0, 'A', '.', 3, 61};
  for (int round = 0; round < 5000; ++round) {
    Bytes src(next() % 48);
    // About two bytes in three come from the table and the rest can be anything, so many files get
    // far enough to be accepted.
    for (auto& b : src) b = next() % 3 ? interesting[next() % 8] : static_cast<uint8_t>(next());
    EXPECT_LE(formats::relink::display_name(src, Kind::map).size(), 20u);
    // Refusing a random file is fine; only accepted output is checked. Its start is fixed at 8
    // bytes: "T", 254 and the six of "CD.MAP".
    if (const auto out = formats::relink::relink_saved_game(src, "T", "CD.MAP")) {
      ASSERT_GE(out->size(), 8u);
      EXPECT_EQ((Bytes(out->begin(), out->begin() + 8)), cat({bytes("T"), E, bytes("CD.MAP")}));
    }
    if (const auto out = formats::relink::relink_map(src, "T", "CD.SET")) {
      // One title byte, its end byte, two header bytes and a 254 put the link at offset 5; with
      // its ':' it takes 7 bytes, which makes 12.
      ASSERT_GE(out->size(), 12u);
      EXPECT_EQ((Bytes(out->begin() + 5, out->begin() + 12)), bytes("CD.SET:"));
    }
    if (const auto out = formats::relink::retitle_set_header(src, "T")) {
      // Three factors and the one-letter title, however long the source was.
      EXPECT_EQ(out->size(), 4u);
    }
  }
}

}  // namespace
