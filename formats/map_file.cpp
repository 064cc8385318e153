// Map files: the reader walks the sections in file order the way the game always has; the writer lays
// them out exactly as the reader expects them.
#include "formats/map_file.h"

#include <algorithm>
#include <tuple>

#include "formats/base200.h"
#include "platform/files.h"

namespace formats {
namespace {

constexpr uint8_t kTitleEnd = '{';
constexpr uint8_t kLinkEnd = ':';
constexpr size_t kCityBytes = 15, kHexsideBytes = 3, kTypeBytes = 16, kContentBytes = 3, kSheetBytes = 8,
                 kHexlineBytes = 4;

constexpr const char* kHeaderCut = "Map file error: the file ends inside its header.";
constexpr const char* kNoHexes = "Map file error: the map has no hexes.";
constexpr const char* kCut = "Map file error: the file ends early; the missing parts of the map are left empty.";

city_struct end_city() { return city_struct{}; }
mapsheet_struct end_sheet() {
  // What a written end record reads back as: its unprintable name bytes become spaces.
  mapsheet_struct s;
  s.sheet = {' ', ' '};
  return s;
}

uint8_t no_section_end(uint8_t b) { return b == kSectionEnd ? 0 : b; }

template <size_t N>
void keep_bytes(std::array<uint8_t, N>& dst, std::span<const uint8_t> src) {
  dst.fill(0);
  std::copy_n(src.begin(), std::min(N, src.size()), dst.begin());
}

struct MapReader {
  ByteReader r;
  int last_terrain_number;
  const DiagnosticSink& diag;
  bool cut_reported = false;

  void say(const char* text, bool wait_key, bool fatal = false) {
    if (diag) diag(Diagnostic{text, wait_key, fatal});
  }
  void cut() {
    if (!cut_reported) say(kCut, true);
    cut_reported = true;
    r.seek(r.size());
  }
  uint8_t terrain(uint8_t v) const { return v < last_terrain_number ? v : 0; }

  // Section end after a table read from `count` bytes of which `partial` did not fill a whole record:
  // a clean end is consumed; otherwise the message is shown and reading resumes past the section's 254,
  // so the next section starts where it really starts.
  void finish_section(size_t partial, const char* message, bool wait_key) {
    if (!r.finds(kSectionEnd)) {
      cut();
      return;
    }
    if (partial == 0 && r.peek() == kSectionEnd) {
      r.get();
      return;
    }
    say(message, wait_key);
    r.skip_past(kSectionEnd);
  }

  bool header(MapHeader& h, uint8_t& maxx, uint8_t& maxy, bool check) {
    const auto title_end = map_title_end(r.rest());
    if (!title_end) return false;
    keep_bytes(h.map_name, r.take(*title_end));
    r.get();
    auto x = r.byte(), y = r.byte();
    auto end = r.byte();
    if (!x || !y || !end) return false;
    maxx = *x;
    maxy = *y;
    if (check && *end != kSectionEnd) say("File Error #12! ", false);
    if (!r.finds(kLinkEnd)) return false;
    keep_bytes(h.link, r.take(r.count_to(kLinkEnd)));
    r.get();
    return true;
  }

  void hexes(MapData& m) {
    const size_t n = size_t{m.maxx} * m.maxy;
    m.hex.assign(n, hex_struct{});
    const size_t whole = std::min(n, r.remaining() / 3);
    for (size_t i = 0; i < whole; ++i) {
      auto b = r.take(3);
      m.hex[i] = hex_struct{terrain(b[0]), terrain(b[1]), b[2]};
    }
    if (whole < n || !r.skip_past(kSectionEnd)) cut();
  }

  void placenames(MapData& m) {
    const size_t count = r.count_to(kSectionEnd);
    const size_t n = count / kCityBytes;
    m.cities.clear();
    for (size_t i = 0; i < n; ++i) {
      auto b = r.take(kCityBytes);
      city_struct c;
      c.loc = from_base200(b[0], b[1]);
      c.sym = c.loc == kEndLoc ? b[2] : terrain(b[2]);
      for (size_t k = 0; k < c.name.size(); ++k) c.name[k] = no_section_end(b[3 + k]);
      m.cities.push_back(c);
    }
    // The last record stands for the end record, whatever the file put there.
    if (m.cities.empty())
      m.cities.push_back(end_city());
    else
      m.cities.back() = end_city();
    finish_section(count % kCityBytes, "Map file corruption error 1, will attempt to correct.", true);
  }

  void hexsides(MapData& m) {
    const size_t count = r.count_to(kSectionEnd);
    m.hexsides.clear();
    for (size_t i = 0; i < count / kHexsideBytes; ++i) {
      auto b = r.take(kHexsideBytes);
      m.hexsides.push_back(hexside_struct{from_base200(b[0], b[1]), no_section_end(b[2])});
    }
    // A record cut short after its location keeps it; its missing type byte was the section end, read as 0.
    if (count % kHexsideBytes == 2) {
      auto b = r.take(2);
      m.hexsides.push_back(hexside_struct{from_base200(b[0], b[1]), 0});
    }
    if (m.hexsides.empty() || m.hexsides.back().loc != kEndLoc) m.hexsides.push_back(hexside_struct{});
    finish_section(count % kHexsideBytes, " error 2 ", true);
  }

  // False when the section is corrupt, which the game cannot get past.
  bool hexside_types(MapData& m) {
    const size_t count = r.count_to(kSectionEnd);
    m.hexsidetype.clear();
    for (size_t i = 0; i < count / kTypeBytes; ++i) {
      auto b = r.take(kTypeBytes);
      hexsidetype_struct t;
      t.color = no_section_end(b[0]);
      for (size_t k = 0; k < 3; ++k) t.width[k] = no_section_end(b[1 + k]);
      for (size_t k = 0; k < t.name.size(); ++k) t.name[k] = no_section_end(b[4 + k]);
      m.hexsidetype.push_back(t);
    }
    // At least one (zeroed) type, so a hexside of type 0 always has something to draw with.
    if (m.hexsidetype.empty()) m.hexsidetype.push_back(hexsidetype_struct{});
    if (!r.finds(kSectionEnd)) {
      cut();
      return true;
    }
    if (count % kTypeBytes != 0) {
      say(" error 3 ", true, true);
      return false;
    }
    r.get();
    return true;
  }

  void contents(std::vector<c_struct>& t, int layer) {
    const size_t count = r.count_to(kSectionEnd);
    t.clear();
    for (size_t i = 0; i < count / kContentBytes; ++i) {
      auto b = r.take(kContentBytes);
      c_struct c;
      c.loc = from_base200(b[0], b[1]);
      c.sym = c.loc == kEndLoc ? b[2] : terrain(b[2]);
      t.push_back(c);
    }
    if (t.empty() || t.back().loc != kEndLoc) t.push_back(c_struct{});
    static const char* const kMessages[5] = {
        "Map file corruption in map contents 1, will attempt to correct.",
        "Map file corruption in map contents 2, will attempt to correct.",
        "Map file corruption in map contents 3, will attempt to correct.",
        "Map file corruption in map contents 4, will attempt to correct.",
        "Map file corruption in map contents 5, will attempt to correct."};
    finish_section(count % kContentBytes, kMessages[layer], true);
  }

  void mapsheets(MapData& m) {
    const size_t count = r.count_to(kSectionEnd);
    const size_t n = count / kSheetBytes;
    m.mapsheets.clear();
    for (size_t i = 0; i < n; ++i) {
      auto b = r.take(kSheetBytes);
      mapsheet_struct s;
      for (size_t k = 0; k < 2; ++k) s.sheet[k] = (b[k] >= 32 && b[k] <= 126) ? b[k] : ' ';
      s.startx = from_base200(b[2], b[3]);
      s.width = b[4];
      s.starty = from_base200(b[5], b[6]);
      s.height = b[7];
      m.mapsheets.push_back(s);
    }
    // The file's end record counts as one, so a single record means no sheets.
    m.sets_use_mapsheets = n > 1;
    if (m.mapsheets.empty() || m.mapsheets.back().width != 0) m.mapsheets.push_back(end_sheet());
    finish_section(count % kSheetBytes, "Map file corruption in the mapsheets, will attempt to correct.", true);
  }

  void offsets(MapData& m) {
    auto x = r.byte(), y = r.byte(), ignored = r.byte();
    if (!x || !y || !ignored) {
      cut();
      return;
    }
    m.xoffset = static_cast<int8_t>(*x);
    m.yoffset = static_cast<int8_t>(*y);
  }

  void hexlines(MapData& m) {
    m.hexlines.clear();
    if (!r.at_end()) {
      const size_t count = r.count_to(kSectionEnd);
      // Fewer than 3 bytes hold no record; they are left where they are, as the game always did.
      if (count >= 3) {
        // Whole records are read while any of the counted bytes remain, so a section that is not a
        // multiple of 4 reads on into its 254 (stored as 0) and beyond, as the game always did.
        const size_t start = r.pos();
        while (r.pos() - start < count && r.remaining() >= kHexlineBytes && r.peek() != kSectionEnd) {
          auto b = r.take(kHexlineBytes);
          m.hexlines.push_back(hexline_struct{from_base200(b[0], b[1]), no_section_end(b[2]), no_section_end(b[3])});
        }
        // A record the file cuts short is dropped.
        if (r.pos() - start < count && r.remaining() < kHexlineBytes) r.seek(r.size());
      }
    }
    if (m.hexlines.empty() || m.hexlines.back().loc != kEndLoc) m.hexlines.push_back(hexline_struct{});
  }

  void settings(MapData& m) {
    int b = r.get();
    if (b == kSectionEnd) b = r.get();
    m.placename_color = b < 0 ? 15 : static_cast<uint8_t>(std::min(b, 15));
    b = r.get();
    m.draw_names_flag = b < 0 ? 62 : static_cast<uint8_t>(b);
    b = r.get();
    m.draw_hexsides_slanted = (b < 0 || b >= 128) ? 1 : static_cast<uint8_t>(b);
    b = r.get();
    m.mapsheet_orientation = (b < 1 || b > 4) ? 1 : static_cast<uint8_t>(b);
  }
};

// Text fields are written up to their last non-zero byte, so inner zeros survive a round trip.
template <size_t N>
void put_text(std::vector<uint8_t>& out, const std::array<uint8_t, N>& a) {
  size_t n = N;
  while (n > 0 && a[n - 1] == 0) --n;
  out.insert(out.end(), a.begin(), a.begin() + n);
}

// Bytes inside a section measured by its 254 must never be 254; the reader stores such a byte as 0 anyway.
void put(std::vector<uint8_t>& out, uint8_t b) { out.push_back(no_section_end(b)); }

template <size_t N>
void put_field(std::vector<uint8_t>& out, const std::array<uint8_t, N>& a) {
  for (uint8_t b : a) put(out, b);
}

}  // namespace

std::optional<size_t> map_title_end(std::span<const uint8_t> bytes) {
  const auto it = std::find(bytes.begin(), bytes.end(), kTitleEnd);
  if (it == bytes.end()) return std::nullopt;
  return static_cast<size_t>(it - bytes.begin());
}

std::optional<MapHeader> read_map_header(std::span<const uint8_t> bytes) {
  DiagnosticSink none;
  MapReader rd{ByteReader(bytes), 0, none};
  MapHeader h;
  uint8_t maxx = 0, maxy = 0;
  if (!rd.header(h, maxx, maxy, false)) return std::nullopt;
  return h;
}

std::optional<MapData> read_map(std::span<const uint8_t> bytes, int last_terrain_number, const DiagnosticSink& diag) {
  MapReader rd{ByteReader(bytes), last_terrain_number, diag};
  MapData m;
  MapHeader h;
  if (!rd.header(h, m.maxx, m.maxy, true)) {
    rd.say(kHeaderCut, true, true);
    return std::nullopt;
  }
  if (m.maxx == 0 || m.maxy == 0) {
    rd.say(kNoHexes, true, true);
    return std::nullopt;
  }
  m.map_name = h.map_name;
  m.link = h.link;
  rd.hexes(m);
  rd.placenames(m);
  rd.hexsides(m);
  if (!rd.hexside_types(m)) return std::nullopt;
  for (int c = 0; c < 5; ++c) rd.contents(m.hex_c[c], c);
  rd.mapsheets(m);
  rd.offsets(m);
  rd.hexlines(m);
  rd.settings(m);
  return m;
}

std::vector<uint8_t> write_map(const MapData& m) {
  std::vector<uint8_t> out;
  put_text(out, m.map_name);
  out.push_back(kTitleEnd);
  out.push_back(m.maxx);
  out.push_back(m.maxy);
  out.push_back(kSectionEnd);
  put_text(out, m.link);
  out.push_back(kLinkEnd);

  const size_t n = size_t{m.maxx} * m.maxy;
  for (size_t i = 0; i < n; ++i) {
    const hex_struct h = i < m.hex.size() ? m.hex[i] : hex_struct{};
    out.insert(out.end(), {h.ter, h.ter2, h.other});
  }
  out.push_back(kSectionEnd);

  // Each table is written with its end record, adding one where the table lacks it.
  for (const auto& c : m.cities) {
    put_base200(out, c.loc);
    put(out, c.sym);
    put_field(out, c.name);
  }
  if (m.cities.empty() || m.cities.back().loc != kEndLoc) {
    put_base200(out, kEndLoc);
    out.insert(out.end(), 13, 0);
  }
  out.push_back(kSectionEnd);

  for (const auto& s : m.hexsides) {
    put_base200(out, s.loc);
    put(out, s.sym);
  }
  if (m.hexsides.empty() || m.hexsides.back().loc != kEndLoc) out.insert(out.end(), {150, 0, 0});
  out.push_back(kSectionEnd);

  for (const auto& t : m.hexsidetype) {
    put(out, t.color);
    put_field(out, t.width);
    put_field(out, t.name);
  }
  out.push_back(kSectionEnd);

  for (const auto& table : m.hex_c) {
    for (const auto& c : table) {
      put_base200(out, c.loc);
      put(out, c.sym);
    }
    if (table.empty() || table.back().loc != kEndLoc) out.insert(out.end(), {150, 0, 0});
    out.push_back(kSectionEnd);
  }

  auto put_sheet = [&out](const mapsheet_struct& s) {
    for (uint8_t ch : s.sheet) out.push_back((ch >= 32 && ch <= 126) ? ch : ' ');
    put_base200(out, s.startx);
    put(out, s.width);
    put_base200(out, s.starty);
    put(out, s.height);
  };
  for (const auto& s : m.mapsheets) put_sheet(s);
  if (m.mapsheets.empty() || m.mapsheets.back().width != 0) put_sheet(end_sheet());
  out.push_back(kSectionEnd);

  out.push_back(static_cast<uint8_t>(m.xoffset));
  out.push_back(static_cast<uint8_t>(m.yoffset));
  out.push_back(0);  // the ignored byte

  for (const auto& l : m.hexlines) {
    put_base200(out, l.loc);
    put(out, l.sym);
    put(out, l.sides);
  }
  if (m.hexlines.empty() || m.hexlines.back().loc != kEndLoc) out.insert(out.end(), {150, 0, 0, 0});
  out.push_back(kSectionEnd);

  out.push_back(std::min<uint8_t>(m.placename_color, 15));
  out.push_back(m.draw_names_flag);
  out.push_back(m.draw_hexsides_slanted);
  out.push_back(m.mapsheet_orientation);
  return out;
}

SetFileNames set_file_names(const std::array<uint8_t, 13>& link) {
  // The link up to and including its first '.', ending early at a zero byte.
  std::string base;
  for (uint8_t b : link) {
    if (b == 0) break;
    base.push_back(static_cast<char>(b));
    if (b == '.') break;
  }
  // A link is content of a file: it may only ever name a file of this directory. Anything that could
  // lead elsewhere is given back as an empty name, which no file has, so the caller treats it as missing.
  auto safe = [](std::string name) {
    const bool bad = name.empty() || name.find('/') != std::string::npos ||
                     name.find('\\') != std::string::npos || name.find("..") != std::string::npos ||
                     !plat::files::is_plain_name(name);
    return bad ? std::string() : name;
  };
  SetFileNames f;
  f.terrain = safe(base + "TER");
  f.set = safe(base + "SET");
  f.unit = safe(base.substr(0, 2) + ".sym");
  return f;
}

}  // namespace formats

namespace formats {
namespace {
auto key(const hex_struct& h) { return std::tie(h.ter, h.ter2, h.other); }
auto key(const city_struct& c) { return std::tie(c.loc, c.sym, c.name); }
auto key(const hexside_struct& s) { return std::tie(s.loc, s.sym); }
auto key(const hexline_struct& l) { return std::tie(l.loc, l.sym, l.sides); }
auto key(const hexsidetype_struct& t) { return std::tie(t.color, t.width, t.name); }
auto key(const c_struct& c) { return std::tie(c.loc, c.sym); }
auto key(const mapsheet_struct& s) { return std::tie(s.sheet, s.startx, s.width, s.starty, s.height); }

template <typename T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const T& x, const T& y) { return key(x) == key(y); });
}
}  // namespace

bool operator==(const MapData& a, const MapData& b) {
  for (size_t i = 0; i < a.hex_c.size(); ++i)
    if (!same(a.hex_c[i], b.hex_c[i])) return false;
  return a.map_name == b.map_name && a.maxx == b.maxx && a.maxy == b.maxy && a.link == b.link &&
         same(a.hex, b.hex) && same(a.cities, b.cities) && same(a.hexsides, b.hexsides) &&
         same(a.hexsidetype, b.hexsidetype) && same(a.mapsheets, b.mapsheets) && same(a.hexlines, b.hexlines) &&
         a.xoffset == b.xoffset && a.yoffset == b.yoffset && a.placename_color == b.placename_color &&
         a.draw_names_flag == b.draw_names_flag && a.draw_hexsides_slanted == b.draw_hexsides_slanted &&
         a.mapsheet_orientation == b.mapsheet_orientation && a.sets_use_mapsheets == b.sets_use_mapsheets;
}

}  // namespace formats
