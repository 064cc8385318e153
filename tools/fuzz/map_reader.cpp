// Map reader on arbitrary bytes; the first byte is the terrain symbol count. Whatever the reader makes of a
// file must be a closed, consistent map, and writing it out must read back the same.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "formats/base200.h"
#include "formats/map_file.h"
#include "platform/files.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

template <typename T>
bool closed(const std::vector<T>& t) {
  return !t.empty() && t.back().loc == formats::kEndLoc;
}

bool locs_fit(const formats::MapData& m) {
  auto fit = [](const auto& table) {
    for (const auto& r : table)
      if (!formats::fits_base200(r.loc)) return false;
    return true;
  };
  for (const auto& c : m.hex_c)
    if (!fit(c)) return false;
  for (const auto& s : m.mapsheets)
    if (!formats::fits_base200(s.startx) || !formats::fits_base200(s.starty)) return false;
  return fit(m.cities) && fit(m.hexsides) && fit(m.hexlines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int last_terrain_number = data[0];
  const std::span<const uint8_t> bytes(data + 1, size - 1);

  const auto header = formats::read_map_header(bytes);
  bool fatal = false;
  const auto map = formats::read_map(bytes, last_terrain_number, [&](const formats::Diagnostic& d) {
    check(!fatal);  // nothing is said after a fatal message
    fatal = fatal || d.fatal;
  });
  check(map.has_value() != fatal);
  if (!map) return 0;
  const formats::MapData& m = *map;

  check(header && header->map_name == m.map_name && header->link == m.link);
  check(m.hex.size() == size_t{m.maxx} * m.maxy && !m.hex.empty());
  for (const auto& h : m.hex) check(h.ter == 0 || h.ter < last_terrain_number);
  check(closed(m.cities) && closed(m.hexsides) && closed(m.hexlines));
  for (const auto& c : m.hex_c) check(closed(c));
  check(!m.hexsidetype.empty() && !m.mapsheets.empty() && m.mapsheets.back().width == 0);
  check(m.placename_color <= 15 && m.draw_hexsides_slanted < 128);
  check(m.mapsheet_orientation >= 1 && m.mapsheet_orientation <= 4);

  const auto names = formats::set_file_names(m.link);
  for (const auto* n : {&names.terrain, &names.set, &names.unit})
    check(n->empty() || plat::files::is_plain_name(*n));

  // A single sheet record without its end record gains one, and two records then count as sheets: the
  // one case (besides locations no pair can hold) where writing cannot give back the same map.
  const bool sheets_kept = m.sets_use_mapsheets || m.mapsheets.size() == 1;
  if (!locs_fit(m) || !sheets_kept) return 0;
  const auto written = formats::write_map(m);
  bool said = false;
  const auto again = formats::read_map(written, last_terrain_number, [&](const formats::Diagnostic&) { said = true; });
  check(again.has_value() && !said);
  check(*again == m);
  check(formats::write_map(*again) == written);
  return 0;
}
