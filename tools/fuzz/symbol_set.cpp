// Symbol set readers and record edits on arbitrary bytes. The first four bytes choose the terrain sides and
// the record to edit; the rest is the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "formats/symbol_set.h"
#include "formats/symbol_set_tools.h"

namespace {

// Aborting makes the fuzzer keep the input, and unlike assert it still works when NDEBUG is
// defined.
void check(bool ok) {
  if (!ok) std::abort();
}

// True when the sides of all three levels are within kMaxSymbolSide; the round trip below compares
// only such records exactly.
bool fits(const formats::SymbolRecord& r) {
  for (int i = 0; i < 3; ++i)
    if (r.x[i] > formats::kMaxSymbolSide || r.y[i] > formats::kMaxSymbolSide) return false;
  return true;
}

// Names are compared up to their first zero byte, so leftovers behind the terminator do not count
// as a difference.
bool same_symbol(const formats::SymbolRecord& a, const formats::SymbolRecord& b) {
  auto name = [](const formats::SymbolRecord& r) {
    return std::vector<uint8_t>(r.name.begin(), std::find(r.name.begin(), r.name.end(), 0));
  };
  return name(a) == name(b) && a.x == b.x && a.y == b.y && a.bitmap == b.bitmap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly four bytes are enough: they leave an empty file, which the readers must handle too.
  if (size < 4) return 0;
  // Sides run from 0 to 39, so levels without pixels are tried as well; a byte of 40 gives side 0.
  const std::array<int, 3> sides{data[0] % 40, data[1] % 40, data[2] % 40};
  const size_t pick = data[3];
  const std::span<const uint8_t> file(data + 4, size - 4);

  if (const auto h = formats::parse_set_header(file)) {
    const auto again = formats::parse_set_header(formats::write_set_header(*h));
    check(again && again->zoom1 == h->zoom1 && again->zoom2 == h->zoom2 && again->zoom3 == h->zoom3 &&
          again->game_name == h->game_name);
  }

  const size_t count = formats::count_symbol_records(file);
  const auto terrain = formats::read_game_terrain(file, sides, {});
  // The count covers the whole file while the reader stops at its capacity, hence the smaller of
  // the two.
  check(terrain.size() == std::min(count, formats::kGameTerrainCapacity));
  for (const auto& t : terrain)
    for (int i = 0; i < 3; ++i) {
      check(t.level[i].size() == size_t(sides[i]) * size_t(sides[i]));
      // A zero here ends the name even when the twelve bytes before it are all in use.
      check(t.name[12] == 0);
    }
  const auto units = formats::read_game_units(file, {});
  check(units.size() == std::min(count, formats::kGameUnitCapacity));
  for (const auto& u : units)
    for (int i = 0; i < 3; ++i) check(u.level[i].size() == size_t(u.info.x[i]) * u.info.y[i] && u.info.x[0] != 254);

  for (auto kind : {formats::SymbolKind::terrain, formats::SymbolKind::unit}) {
    // The remainder can equal count, one past the last record, so a missing record is tried too:
    // with 3 records, a pick of 7 gives 7 % 4 = 3.
    const size_t n = count == 0 ? 0 : pick % (count + 1);
    const auto rec = formats::parse_symbol(file, n, kind, sides, {});
    check(rec.has_value() == (n < count));
    if (!rec) {
      // Where parsing finds no record, deleting must refuse as well.
      check(!formats::delete_symbol_bytes(file, n));
      continue;
    }
    for (int i = 0; i < 3; ++i) check(rec->bitmap[i].size() == size_t(rec->x[i]) * size_t(rec->y[i]));
    const auto bytes = formats::encode_symbol(*rec, kind);
    check(formats::count_symbol_records(bytes) == 1);
    // Replacing a record with itself keeps every record's number, and the record reads back the same.
    const auto replaced = formats::replace_symbol_bytes(file, n, bytes);
    check(formats::count_symbol_records(replaced) == count);
    const auto back = formats::parse_symbol(replaced, n, kind, sides, {});
    check(back.has_value());
    // A record with a larger side only has to parse again; its contents are not compared.
    if (fits(*rec)) check(same_symbol(*back, *rec));
    const auto deleted = formats::delete_symbol_bytes(file, n);
    check(deleted && formats::count_symbol_records(*deleted) == count - 1);
    // The index count is one past the last record, where replacing turns into appending.
    const auto appended = formats::replace_symbol_bytes(file, count, bytes);
    check(formats::count_symbol_records(appended) == count + 1);
  }

  // The adjustment tools keep every record and its number, and the results read back at their new sizes.
  const int level = data[0] % 3;
  // The control bytes are used again here, giving four resize kinds, amounts 0 to 6, five edges
  // and fill values 0 to 15.
  const formats::LevelChange change{static_cast<formats::Resize>(data[1] % 4), data[2] % 7,
                                    static_cast<formats::Edge>(data[3] % 5), static_cast<uint8_t>(data[2] % 16)};
  formats::SetHeader h;
  // The factors stay within 1 to 60, so they fit int8_t and none is zero.
  h.zoom1 = static_cast<int8_t>(1 + data[0] % 60);
  h.zoom2 = static_cast<int8_t>(1 + data[1] % 60);
  h.zoom3 = static_cast<int8_t>(1 + data[2] % 60);
  const auto hs = formats::terrain_sides(h);
  for (auto kind : {formats::SymbolKind::terrain, formats::SymbolKind::unit}) {
    const bool is_terrain = kind == formats::SymbolKind::terrain;
    const auto resized = formats::resize_level_in_file(file, kind, hs, level, change, {});
    check(formats::count_symbol_records(resized) == count);
    const auto nh = formats::header_after_resize(h, level, change);
    check(formats::factors_usable(nh));
    // Resizing changes the factors, so terrain must be parsed with the sides of the changed
    // header; units are given the old sides.
    const auto ns = is_terrain ? formats::terrain_sides(nh) : hs;
    for (size_t n = 0; n < count && n < 4; ++n) {
      // This sink aborts on any message, so the first four records must parse without a single
      // diagnostic.
      const auto r = formats::parse_symbol(resized, n, kind, ns, [](const formats::Diagnostic&) { std::abort(); });
      check(r.has_value());
    }
    const auto blank = formats::blank_level_in_file(file, kind, hs, level, data[1], {});
    check(formats::count_symbol_records(blank) == count);
    // The two level numbers may be equal, so copying a level onto itself is tried too.
    const auto copied = formats::copy_level_in_file(file, kind, hs, data[1] % 3, level, data[3] & 1, {});
    check(formats::count_symbol_records(copied) == count);
    const auto names = formats::symbol_name_list(file, kind, h, data[3] & 2);
    check(names.size() >= 2);
  }
  return 0;
}
