#pragma once
// Map files (*.MAP): read, and written (for the sample game and tests) in exactly the layout read.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/diagnostics.h"
#include "formats/records.h"

namespace formats {

struct MapData {
  std::array<uint8_t, 20> map_name{};
  uint8_t maxx = 0, maxy = 0;
  std::array<uint8_t, 13> link{};  // symbol set link as stored (up to ':'), e.g. "AB.SET"
  std::vector<hex_struct> hex;     // maxx * maxy
  std::vector<city_struct> cities;  // each table ends with its end record
  std::vector<hexside_struct> hexsides;
  std::vector<hexsidetype_struct> hexsidetype;
  std::array<std::vector<c_struct>, 5> hex_c;  // hex_c1 ... hex_c5
  std::vector<mapsheet_struct> mapsheets;       // ends with width 0
  std::vector<hexline_struct> hexlines;
  int8_t xoffset = 0, yoffset = 0;
  uint8_t placename_color = 15;
  uint8_t draw_names_flag = 62;
  uint8_t draw_hexsides_slanted = 1;
  uint8_t mapsheet_orientation = 1;
  bool sets_use_mapsheets = false;  // more than one mapsheet record was read
};

struct MapHeader {
  std::array<uint8_t, 20> map_name{};
  std::array<uint8_t, 13> link{};
};

// Where a map's title ends: at its first '{', however far (nothing when there is none). The reader and
// the relinker of an import both end the title here, so an imported map reads back with its new link.
std::optional<size_t> map_title_end(std::span<const uint8_t> bytes);
// Title and symbol set link only.
std::optional<MapHeader> read_map_header(std::span<const uint8_t> bytes);
// The whole map. ter/ter2/sym values not below last_terrain_number are stored as 0. Returns nothing
// when a fatal diagnostic was reported.
std::optional<MapData> read_map(std::span<const uint8_t> bytes, int last_terrain_number, const DiagnosticSink& diag);
std::vector<uint8_t> write_map(const MapData& map);
// Field by field, every table and setting.
bool operator==(const MapData& a, const MapData& b);

// Symbol set file names derived from the link: "AB." + TER / SET, and the first two characters + ".sym".
struct SetFileNames {
  std::string terrain, set, unit;
};
SetFileNames set_file_names(const std::array<uint8_t, 13>& link);

}  // namespace formats
