#pragma once
// Pieces of the map drawing shared between its source files (not used outside the map view).
#include "game/core/game.h"
#include "game/map_view/map_render.h"
#include "game/map_view/map_view_state.h"
#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/screen.h"
#include "toolkit/rect.h"

namespace zano {

// The bitmaps of the current zoom level.
const plat::Bitmap& terrain_bitmap(const Game& g, int sym);
const plat::Bitmap& unit_bitmap(const Game& g, int sym);

// The pictures of one kind (terrain or unit symbols) at the current zoom, by symbol, each packed for
// Screen::put_packed when a pass first puts it: a pass of a single hex packs only what it draws.
class PackedPictures {
 public:
  // bitmap(sym) for sym below count (at most 256); an empty one is no picture.
  template <typename BitmapOf>
  PackedPictures(int count, BitmapOf bitmap) {
    size_t rows = 0;
    for (int sym = 0; sym < std::clamp(count, 0, 256); ++sym) {
      const plat::Bitmap& bm = bitmap(sym);
      if (bm.empty()) continue;
      pictures_[static_cast<size_t>(sym)] = &bm;
      if (bm.w <= 8) rows += static_cast<size_t>(bm.h);
    }
    rows_.reserve(rows);  // never moved once packed images point into it
  }
  PackedPictures(const PackedPictures&) = delete;
  PackedPictures& operator=(const PackedPictures&) = delete;

  // The picture of sym, or null where there is none.
  const plat::Bitmap* bitmap(int sym) const { return sym >= 0 && sym < 256 ? pictures_[static_cast<size_t>(sym)] : nullptr; }
  // The packed picture of a symbol that has one.
  const plat::PackedImage& packed(int sym) const {
    plat::PackedImage& im = packed_[static_cast<size_t>(sym)];
    if (!im.source) im = plat::packed_image(*pictures_[static_cast<size_t>(sym)], rows_, plat::pack_rows(*pictures_[static_cast<size_t>(sym)], rows_));
    return im;
  }
  // Every picture packed at once, for a pass that puts them by the thousand; then packed_or_none
  // answers without a test of its own.
  void pack_all() const {
    // The pictures' pixels are read nowhere else, so they are seldom in the cache: all of them are
    // asked for at once, for their reads to overlap, before they are packed one by one.
    for (const plat::Bitmap* bm : pictures_)
      if (bm) __builtin_prefetch(bm->px.data());
    for (int sym = 0; sym < 256; ++sym)
      if (pictures_[static_cast<size_t>(sym)]) packed(sym);
  }
  // The packed picture of sym, packed now if it was not yet; null where there is none.
  const plat::PackedImage* packed_if_any(int sym) const { return bitmap(sym) ? &packed(sym) : nullptr; }
  // After pack_all: the packed picture of sym (0-255), or null where there is none.
  const plat::PackedImage* packed_or_none(int sym) const {
    const plat::PackedImage& im = packed_[static_cast<size_t>(sym)];
    return im.source ? &im : nullptr;
  }

 private:
  std::array<const plat::Bitmap*, 256> pictures_{};
  mutable std::array<plat::PackedImage, 256> packed_{};
  mutable std::vector<uint64_t> rows_;
};

// The whole screen, as the clip of a pass that is not limited to a region.
inline constexpr tk::Rect kWholeScreen{0, 0, 639, 479};
// Both rectangles' common part (empty when they do not meet).
constexpr tk::Rect intersect(const tk::Rect& a, const tk::Rect& b) {
  return {a.x1 > b.x1 ? a.x1 : b.x1, a.y1 > b.y1 ? a.y1 : b.y1, a.x2 < b.x2 ? a.x2 : b.x2, a.y2 < b.y2 ? a.y2 : b.y2};
}
constexpr bool meet(const tk::Rect& a, const tk::Rect& b) { return !intersect(a, b).empty(); }

// Colour and line style of a hexside or hexline type ("color" = colour + 20 * style).
int type_colour(const hexsidetype_struct& t);
plat::LineStyle type_style(const hexsidetype_struct& t);

// The hexsides and hexlines of one hex, cell top-left at (x, y).
// The hexside shapes a pass has put, by record symbol (the hex below's from 256), with their colours.
struct HexsideStamps {
  std::array<const plat::LineStamp*, 512> stamp{};  // null while not put
  std::array<uint8_t, 512> colour{};
};
void draw_hexsides(Game& g, int h, int x, int y, const tk::Rect& clip, HexsideStamps* stamps = nullptr);
// The hexline shapes a pass has put, by type and sides, with their colours.
struct HexlineStamps {
  std::vector<uint16_t> slot;  // type * 256 + sides: 1 + the shape's index in stamp, 0 while not put
  std::vector<const plat::LineStamp*> stamp;
  std::vector<uint8_t> colour;
};
void draw_hexlines(Game& g, int h, int x, int y, const tk::Rect& clip, HexlineStamps* stamps = nullptr);
// The strokes of a hexline record with the given sides for the cell of S at (x, y), t parallel
// one-pixel lines towards each side, each through line(ax, ay, bx, by).
template <typename Line>
void hexline_strokes(int x, int y, int S, uint8_t sides, int t, Line line) {
  const int cx = x + S / 2, cy = y + S / 2;
  for (int i = 0; i < t; ++i) {
    const int o = i - t / 2;
    if (sides & 0x80) line(cx + o, y, cx + o, cy);
    if (sides & 0x40) line(cx, cy + o, x + S - 1, y + S / 4 + o);
    if (sides & 0x20) line(cx, cy + o, x + S - 1, y + 3 * S / 4 + o);
    if (sides & 0x10) line(cx + o, y + S - 1, cx + o, cy);
    if (sides & 0x08) line(cx, cy + o, x, y + 3 * S / 4 + o);
    if (sides & 0x04) line(cx, cy + o, x, y + S / 4 + o);
  }
}
// The bar of thickness u (from the symbol's room in the cell of S) in colour c beside a unit symbol of
// f x gh at (x, y), on the side or corner that a numeric-pad facing names; none for any other value.
void draw_facing_mark(plat::Screen& s, int x, int y, int f, int gh, int S, int facing, int c);
// Where the placename text of a city record goes for a cell at (x, y); nothing when its kind is not
// shown at this zoom or it has no text.
std::optional<tk::Rect> placename_rect(const Game& g, const city_struct& c, int x, int y);
// The text, where it meets clip (the pass's clip: the whole screen but in a region's pass).
void draw_placename(Game& g, const city_struct& c, int x, int y, const tk::Rect& clip = kWholeScreen);
// The units of every hex grouped once for a pass that draws many hexes, so each hex need not walk
// unit_info (or history_array, positions 2) again. Same members and order as that walk.
// With view_rows_only, only the rows of hexes the view can draw are grouped (a pass that stays in one
// view); a hex outside them walks the table itself.
// A unit of a hex as drawing takes it: its index into unit_info (history_array in the replay view) and
// its class, read as the table was walked.
struct HexUnit {
  uint32_t index;
  int16_t cls;
};

// The units of hex h in table order, appended to out: those of unit_info with this loc that are not
// deleted, or (positions other than 1) those history_array puts there, with the class recorded there.
void walk_units_of_hex(const Game& g, int h, int positions, std::vector<HexUnit>& out);
// The stack symbol for the units of a hex from `from` on: the first definition that includes the
// class of one of them, else the first for any class of the first unit's owner; -1 none.
int choose_stack_symbol(const Game& g, std::span<const HexUnit> us, size_t from);

struct UnitsByHex {
  int positions = 1;
  size_t first = 0, span = 0;  // the hexes grouped: first to first + span - 1
  // The units found, in table order; hex h's are a chain from head[h - first] through next (-1 ends
  // it). Chained, they need no running sum over every hex, which a scroll step would pay in full.
  std::unique_ptr<HexUnit[]> found;
  std::unique_ptr<int32_t[]> next, head;
  // The units of the attacking, defending and working lists, which highlighting shows inverted.
  std::bitset<32768> listed;
  UnitsByHex(const Game& g, int positions, bool view_rows_only = false);
};

// One drawing pass: which positions and highlighting, the grouping when the pass made one, the screen
// region it is limited to, and whether placename texts wait for the pass's second walk.
struct DrawPass {
  int positions = 1, highlighting = 1;
  const UnitsByHex* units = nullptr;
  const PackedPictures* unit_pictures = nullptr;  // the unit symbols, when the pass packs them
  tk::Rect clip = kWholeScreen;
  bool defer_names = false;
};

// Draws the view inside `region` exactly as a whole draw of the view leaves it there: the grey ground,
// then, in the whole draw's order, every hex whose drawing can reach the region, each limited to it.
// names: the view's placename texts (placename_rects), so those reaching from afar are found.
void draw_view_region(Game& g, const DrawPass& pass, const tk::Rect& region, const std::vector<PlacedName>& names);
// The same for each region in turn (a scroll's), sharing what the passes have in common.
void draw_view_regions(Game& g, const DrawPass& pass, const std::vector<tk::Rect>& regions,
                       const std::vector<PlacedName>& names);
// How far the drawing of a hex can reach beyond its cell, in pixels, at the current zoom.
int drawing_reach(const Game& g);
// The view's placename hexes that draw a text, in drawing order.
std::vector<PlacedName> placename_rects(const Game& g);
// The placename text rectangle of hex h in the view as it stands; nothing when h draws none.
std::optional<tk::Rect> hex_name_rect(const Game& g, int h);
void draw_hex(Game& g, int h, const DrawPass& pass);
// render_map's plain path.
void render_plain(Game& g, const MapRender& r);
void draw_units_in_hex(Game& g, int h, const DrawPass& pass);
// The same with h's cell corner already known.
void draw_units_in_hex(Game& g, int h, const DrawPass& pass, int cx, int cy);

}  // namespace zano
