// The adjustment tools' conversions. Every record is read at exactly its known sizes and written anew, and
// every pixel copy is clipped to both pictures, so no size in a file can make a conversion read or write
// outside a buffer.
#include "formats/symbol_set_tools.h"

#include <algorithm>
#include <cstdio>

#include "platform/file_change.h"
#include "platform/files.h"

namespace formats {
namespace {

// Rewrites one zoom level of every record in a symbol file by decoding each record, changing it
// and encoding it into a new buffer. plan_resize alone decides sizes, offsets and the factor
// really used; resize_picture moves pixels by that plan, and the header functions apply the same
// plan to the terrain side. Header and terrain file thus change in step, which matters because
// terrain records store no sizes. A converted terrain file must be stored together with its new
// header, and replace_terrain_and_header puts the old terrain back if the second write fails. Name
// lists and copying of whole sets complete the tools.
uint8_t at_or(const Picture& p, int c, int r, uint8_t fallback) {
  if (c < 0 || r < 0 || c >= p.w || r >= p.h) return fallback;
  const size_t i = static_cast<size_t>(r) * static_cast<size_t>(p.w) + static_cast<size_t>(c);
  return i < p.px.size() ? p.px[i] : fallback;
}

Picture blank_picture(int w, int h, uint8_t colour) {
  Picture p;
  p.w = std::max(w, 0);
  p.h = std::max(h, 0);
  p.px.assign(static_cast<size_t>(p.w) * static_cast<size_t>(p.h), colour);
  return p;
}

// The pixels are copied, so the record can be overwritten while the picture is still in use.
Picture level_of(const SymbolRecord& r, int i) { return Picture{r.x[i], r.y[i], r.bitmap[i]}; }
// Sizes and pixels are replaced together, because encode_symbol takes x as the row length of the
// bitmap.
void set_level(SymbolRecord& r, int i, Picture p) {
  r.x[i] = p.w;
  r.y[i] = p.h;
  r.bitmap[i] = std::move(p.px);
}

// The offsets of every record's '{'.
std::vector<size_t> record_starts(std::span<const uint8_t> file) {
  std::vector<size_t> out;
  for (size_t i = 0; i < file.size(); ++i)
    if (file[i] == kRecordStart) out.push_back(i);
  return out;
}

// Each record parsed, changed and encoded again.
template <typename F>
std::vector<uint8_t> each_record(std::span<const uint8_t> file, SymbolKind kind, const std::array<int, 3>& sides,
                                 const DiagnosticSink& diag, const RecordProgress& progress, F&& change) {
  std::vector<uint8_t> out;
  const auto starts = record_starts(file);
  for (size_t n = 0; n < starts.size(); ++n) {
    if (progress) progress(n);
    // Each span starts at its own '{', so the record is number 0 there and parse_symbol need not
    // search from the start of the file each time. It still stops at the next '{'.
    auto rec = parse_symbol(file.subspan(starts[n]), 0, kind, sides, diag);
    if (!rec) continue;  // cannot happen: the span starts at a '{'
    change(*rec);
    // Encoding puts the delimiters where the sizes require them, so a record reported as misplaced
    // comes out regular. Bytes before the first '{' are not carried over.
    const auto bytes = encode_symbol(*rec, kind);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// Any level other than 0 or 1 means zoom3, so callers clamp the level first.
int8_t factor_of(const SetHeader& h, int level) { return level == 0 ? h.zoom1 : level == 1 ? h.zoom2 : h.zoom3; }
void set_factor(SetHeader& h, int level, int f) {
  // Factor 60 is a side of 120, the largest picture side, and factor 1 is a side of 2.
  const auto v = static_cast<int8_t>(std::clamp(f, 1, 60));
  (level == 0 ? h.zoom1 : level == 1 ? h.zoom2 : h.zoom3) = v;
}

int clamp_level(int level) { return std::clamp(level, 0, 2); }

}  // namespace

ResizePlan plan_resize(int w, int h, const LevelChange& c, bool terrain) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  // The plan starts as "no change", so a one-edge border leaves the other dimension as it was.
  ResizePlan p{w, h, 0, 0, 1};
  const int a = std::max(c.amount, 0);
  switch (c.how) {
    case Resize::expand_by: {
      // One factor serves both sides, which keeps the proportions, and it is lowered until both
      // fit. A width of 50 with amount 3 would be 150, so factor 2 is used and gives 100.
      int m = std::max(c.amount, 1);
      while (m > 1 && (w * m > kMaxSymbolSide || h * m > kMaxSymbolSide)) --m;
      p.factor = m;
      p.w = w * m;
      p.h = h * m;
      return p;
    }
    case Resize::shrink_by: {
      int m = std::max(c.amount, 1);
      // If the result would be too narrow, the factor drops to half the width: width 10 uses 5 and
      // leaves 2 pixels. The height is then tested with that factor and may replace it.
      if (w / m < kMinSymbolSide) m = w / 2;
      if (h / std::max(m, 1) < kMinSymbolSide) m = h / 2;
      // Half of a side of 0 or 1 is 0, which must not reach the divisions below.
      m = std::max(m, 1);
      p.factor = m;
      p.w = w / m;
      p.h = h / m;
      // A terrain side is twice a whole factor, so it has to be even: 30 shrunk by 4 gives 7 and
      // becomes 6. The height follows because the picture is square.
      if (terrain && p.w % 2 != 0) {
        --p.w;
        --p.h;
      }
      return p;
    }
    case Resize::add_border:
    case Resize::trim_border: {
      const bool grow = c.how == Resize::add_border;
      const int d = grow ? a : -a;
      // One dimension: its new size and where the old picture sits in it. `lead` is true when the change
      // is at the top or left edge, the only case where a clamped size moves the picture.
      auto axis = [&](int old, bool both, bool lead, int& size, int& off) {
        // With both edges growing by 3, a side of 20 becomes 26 and the old picture starts at 3. A
        // change only at the right or bottom leaves the offset at 0.
        size = old + (both ? 2 * d : d);
        off = both || lead ? a : 0;
        // When trimming, the offset is negative, so output column 0 shows an input column further
        // in.
        if (!grow) off = -off;
        // A capped size needs a new offset. A side of 110 growing by 10 on both edges stops at 120
        // and starts at 5; growing only at the left, it starts at 10.
        if (size > kMaxSymbolSide) {
          size = kMaxSymbolSide;
          off = both ? (kMaxSymbolSide - old) / 2 : lead ? kMaxSymbolSide - old : 0;
        } else if (size < kMinSymbolSide) {
          // The same correction for trimming: with both edges the middle of the old picture is
          // kept, and with the leading edge its far end.
          size = kMinSymbolSide;
          off = both ? -((old - kMinSymbolSide) / 2) : lead ? -(old - kMinSymbolSide) : 0;
        }
        // The largest side, 120, is even, so rounding up cannot pass the cap.
        if (terrain && size % 2 != 0) ++size;
      };
      // Terrain pictures are squares: their borders always change on every side.
      const Edge edge = terrain ? Edge::all : c.edge;
      const bool all = edge == Edge::all;
      if (all || edge == Edge::left || edge == Edge::right) axis(w, all, edge == Edge::left, p.w, p.ox);
      if (all || edge == Edge::top || edge == Edge::bottom) axis(h, all, edge == Edge::top, p.h, p.oy);
      return p;
    }
  }
  // Reached only when `how` matches none of the cases; the plan then still says "no change".
  return p;
}

Picture resize_picture(const Picture& in, const LevelChange& c, bool terrain) {
  const ResizePlan p = plan_resize(in.w, in.h, c, terrain);
  const bool border = c.how == Resize::add_border || c.how == Resize::trim_border;
  const uint8_t fill = c.how == Resize::add_border ? c.colour : 0;
  Picture out = blank_picture(p.w, p.h, fill);
  for (int r = 0; r < out.h; ++r)
    for (int col = 0; col < out.w; ++col) {
      uint8_t v;
      // Each output pixel looks up its source, so none is left unset. Expanding by 3 shows input
      // column 0 in columns 0-2; shrinking by 3 takes the top left pixel of each 3 x 3 block.
      // Border positions outside the old picture get the fill.
      if (border)
        v = at_or(in, col - p.ox, r - p.oy, fill);
      else if (c.how == Resize::expand_by)
        v = at_or(in, col / p.factor, r / p.factor, 0);
      else
        v = at_or(in, col * p.factor, r * p.factor, 0);
      out.px[static_cast<size_t>(r) * static_cast<size_t>(out.w) + static_cast<size_t>(col)] = v;
    }
  return out;
}

std::vector<uint8_t> resize_level_in_file(std::span<const uint8_t> file, SymbolKind kind,
                                          const std::array<int, 3>& sides, int level, const LevelChange& c,
                                          const DiagnosticSink& diag, const RecordProgress& progress) {
  level = clamp_level(level);
  const bool terrain = kind == SymbolKind::terrain;
  return each_record(file, kind, sides, diag, progress, [&](SymbolRecord& r) {
    // The plan is made per record, so units of different sizes can end up with different factors:
    // with amount 3, a unit 50 pixels square doubles while one 20 pixels square triples.
    set_level(r, level, resize_picture(level_of(r, level), c, terrain));
  });
}

std::vector<uint8_t> blank_level_in_file(std::span<const uint8_t> file, SymbolKind kind,
                                         const std::array<int, 3>& sides, int level, uint8_t colour,
                                         const DiagnosticSink& diag, const RecordProgress& progress) {
  level = clamp_level(level);
  // The sizes stay as they are, so the header needs no change after this.
  const uint8_t v = std::min<uint8_t>(colour, 15);
  return each_record(file, kind, sides, diag, progress,
                     [&](SymbolRecord& r) { std::fill(r.bitmap[level].begin(), r.bitmap[level].end(), v); });
}

std::vector<uint8_t> copy_level_in_file(std::span<const uint8_t> file, SymbolKind kind,
                                        const std::array<int, 3>& sides, int from, int to, bool swap,
                                        const DiagnosticSink& diag, const RecordProgress& progress) {
  from = clamp_level(from);
  to = clamp_level(to);
  // parse_symbol's messages are recognised by "#20" and "#21" in their text; changing those texts
  // there would stop the rewording here. Other messages pass through unchanged.
  DiagnosticSink transfer = [&diag](const Diagnostic& d) {
    // `transfer` itself is never empty, so the caller's empty sink has to be checked here.
    if (!diag) return;
    Diagnostic t = d;
    if (d.message.find("#20") != std::string::npos) t.message = "'[' Error in transfer. ";
    if (d.message.find("#21") != std::string::npos) t.message = "'(' Error in transfer. ";
    diag(t);
  };
  return each_record(file, kind, sides, transfer, progress, [&](SymbolRecord& r) {
    if (from == to) return;
    // Both levels are copied before either is written; otherwise a swap would put the same picture
    // in both.
    Picture a = level_of(r, from), b = level_of(r, to);
    set_level(r, to, a);
    if (swap) set_level(r, from, b);
  });
}

SetHeader header_after_resize(const SetHeader& h, int level, const LevelChange& c) {
  level = clamp_level(level);
  SetHeader out = h;
  const int side = kSymbolBase * std::max<int>(factor_of(h, level), 0);
  // Factor 15 is a side of 30. Expanding by 5 would pass 120, so the plan uses 4, the side becomes
  // 120 and the new factor is 60.
  set_factor(out, level, plan_resize(side, side, c, true).w / kSymbolBase);
  return out;
}

int factor_used(const SetHeader& h, int level, const LevelChange& c) {
  const int side = kSymbolBase * std::max<int>(factor_of(h, clamp_level(level)), 0);
  // This is the factor after capping, such as 4 when 5 was asked for. Border changes give 1.
  return plan_resize(side, side, c, true).factor;
}

SetHeader header_after_copy(const SetHeader& h, int from, int to, bool swap) {
  from = clamp_level(from);
  to = clamp_level(to);
  SetHeader out = h;
  // Both factors are read before one is set, as a swap needs. Pass the same levels and `swap` as
  // to copy_level_in_file, or the header will not match the terrain file.
  const int a = factor_of(h, from), b = factor_of(h, to);
  set_factor(out, to, a);
  if (swap) set_factor(out, from, b);
  return out;
}

bool factors_usable(const SetHeader& h) {
  // This is the range that set_factor writes. A header read from a file can also hold 0, negative
  // or larger values.
  for (int8_t f : {h.zoom1, h.zoom2, h.zoom3})
    if (f < 1 || f > 60) return false;
  return true;
}

std::vector<std::string> symbol_names(std::span<const uint8_t> file) {
  std::vector<std::string> out;
  for (size_t start : record_starts(file)) {
    std::string name;
    // Names are read without decoding pixels, so no sides are needed. Stopping at '{' keeps a name
    // that lacks its ':' from running into the next record.
    for (size_t i = start + 1; i < file.size() && name.size() < 10; ++i) {
      if (file[i] == kNameEnd || file[i] == kRecordStart) break;
      name.push_back(static_cast<char>(file[i]));
    }
    out.push_back(std::move(name));
  }
  return out;
}

std::string symbol_name_list(std::span<const uint8_t> file, SymbolKind kind, const SetHeader& h, bool printer) {
  std::string out = kind == SymbolKind::terrain ? "LIST OF TERRAIN SYMBOLS FOR SET:  " : "LIST OF UNIT SYMBOLS FOR SET:  ";
  for (uint8_t ch : h.game_name)
    if (ch != 0) out.push_back(static_cast<char>(ch));
  out += "\r\n";
  const auto names = symbol_names(file);
  for (size_t n = 0; n < names.size(); ++n) {
    // The break comes before each name, which leaves an empty line under the title and none at the
    // end.
    out += "\r\n";
    if (printer) {
      char num[32];
      // Printed numbers start at 1, while record numbers start at 0: record 0 is listed as 001.
      std::snprintf(num, sizeof num, "   %03zu   ", n + 1);
      out += num;
    }
    out += names[n];
  }
  return out;
}

// ---- files ----

bool replace_terrain_and_header(const std::string& ter_file, std::span<const uint8_t> new_ter,
                                const std::string& set_file, const SetHeader& new_header) {
  // Only the factors change: the rest of the header is kept byte for byte.
  std::vector<uint8_t> header = plat::files::read_all(set_file).value_or(std::vector<uint8_t>{});
  const auto factors = write_set_header(new_header);
  if (header.size() < 3) header = factors;
  std::copy_n(factors.begin(), 3, header.begin());
  // The terrain records' size follows the header's factors: both files change as one.
  plat::files::Change change(plat::files::Dir::current());
  if (!change.put(ter_file, new_ter) || !change.put(set_file, header)) return false;
  return change.commit() == plat::files::Change::Result::done;
}

bool copy_symbol_set(const std::string& from_set, const std::string& new_base, const SetHeader& header,
                     const std::function<void(char)>& before_copy, bool* name_taken) {
  if (name_taken) *name_taken = false;
  const std::string set = new_base + ".SET";
  // The new names are claimed together, the header last, so no program sees a header without its files.
  plat::files::Change change(plat::files::Dir::current());
  for (char type : {'T', 'U'}) {
    const std::string src = set_filename(from_set, type);
    if (!plat::files::find(src)) continue;  // a set without this kind of symbols
    if (before_copy) before_copy(type);
    const auto bytes = plat::files::read_all(src);
    if (!bytes || !change.claim(set_filename(set, type), *bytes)) return false;
  }
  if (!change.claim(set, write_set_header(header))) return false;
  const auto r = change.commit();
  if (name_taken) *name_taken = r == plat::files::Change::Result::taken;
  return r == plat::files::Change::Result::done;
}

}  // namespace formats
