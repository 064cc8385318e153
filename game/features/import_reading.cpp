// Reading class records from a delimited or fixed-field file.
#include <algorithm>
#include <vector>

#include "game/features/class_import.h"

namespace zano {

namespace {

constexpr const char* kBadShape = "THE FIRST LINE OF THE FILE DOES NOT HOLD 9 FIELDS.";

std::string kept(std::span<const uint8_t> field, size_t keep) {
  std::string s;
  for (size_t i = 0; i < field.size() && i < keep; ++i) {
    const uint8_t b = field[i];
    s += (b < 32 || b > 126) ? ' ' : static_cast<char>(b);
  }
  return s;
}

// The digits among a field's characters, at most three of them (from its first three characters in
// the fixed-field layout, anywhere in a delimited one).
int16_t digits(std::span<const uint8_t> field, bool first_three_only) {
  int v = 0, n = 0;
  for (size_t i = 0; i < field.size() && n < 3; ++i) {
    if (first_three_only && i >= 3) break;
    if (field[i] >= '0' && field[i] <= '9') {
      v = v * 10 + (field[i] - '0');
      ++n;
    }
  }
  return static_cast<int16_t>(v);
}

class Delimited {
 public:
  Delimited(std::span<const uint8_t> b, uint8_t sep) : b_(b), sep_(sep) {}

  // The next field: one that begins with a double quote runs to the quote that closes it, two double
  // quotes inside standing for one, as spreadsheets write them. A field ends at the separator (which is
  // taken), or, with line_end, at CR or LF (left for the record end).
  std::vector<uint8_t> field(bool line_end) {
    std::vector<uint8_t> out;
    auto ends = [&](uint8_t x) { return x == sep_ || (line_end && (x == '\r' || x == '\n')); };
    if (i_ < b_.size() && b_[i_] == '"') {
      ++i_;
      while (i_ < b_.size()) {
        if (b_[i_] == '"') {
          if (i_ + 1 < b_.size() && b_[i_ + 1] == '"') {
            out.push_back('"');
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        out.push_back(b_[i_++]);
      }
      while (i_ < b_.size() && !ends(b_[i_])) ++i_;
    } else {
      while (i_ < b_.size() && !ends(b_[i_])) out.push_back(b_[i_++]);
    }
    if (i_ < b_.size() && b_[i_] == sep_) ++i_;
    return out;
  }
  void record_end() {
    if (i_ < b_.size() && b_[i_] == '\r') ++i_;
    if (i_ < b_.size() && b_[i_] == '\n') ++i_;
  }
  bool at_end() const { return i_ >= b_.size(); }

 private:
  std::span<const uint8_t> b_;
  uint8_t sep_;
  size_t i_ = 0;
};

// Separators outside quoted fields: in the first line (until a line end, or 10 counted) and in the whole
// file. Quotes are read as the fields read them: only a field's first character opens a quoted run.
struct Counts {
  int first_line = 0;
  bool line_end = false;
  size_t total = 0;
};
Counts count_separators(std::span<const uint8_t> b, uint8_t sep) {
  Counts c;
  bool quoted = false, field_start = true, first = true;
  for (size_t i = 0; i < b.size(); ++i) {
    const uint8_t x = b[i];
    if (quoted) {
      if (x != '"') continue;
      if (i + 1 < b.size() && b[i + 1] == '"') ++i;
      else quoted = false;
      continue;
    }
    if (field_start && x == '"') {
      quoted = true;
      field_start = false;
      continue;
    }
    field_start = false;
    if (x == sep) {
      ++c.total;
      field_start = true;
      if (first && ++c.first_line == 10) first = false;
    } else if (x == '\r' || x == '\n') {
      field_start = true;
      if (first) {
        c.line_end = true;
        first = false;
      }
    }
  }
  if (first) c.line_end = true;  // a one-line file ends its line at the end of the file
  return c;
}

}  // namespace

ImportRead read_import_file(std::span<const uint8_t> bytes, int separator, const ImportWidths& w) {
  ImportRead r;
  if (bytes.empty()) {
    r.error = "THE FILE IS EMPTY.";
    return r;
  }
  if (separator == 0) {
    const int widths[] = {w.name, w.symbol, w.player, w.value};
    if (std::any_of(std::begin(widths), std::end(widths), [](int x) { return x < 0; })) {
      r.error = "THE FIELD WIDTHS ARE NOT VALID.";
      return r;
    }
    const size_t len = static_cast<size_t>(w.name + w.symbol + w.player + 6 * w.value);
    if (len == 0) {
      r.error = "ALL FIELD WIDTHS ARE 0.";
      return r;
    }
    for (size_t at = 0; at + len <= bytes.size(); at += len) {
      ImportRecord rec;
      size_t i = at;
      auto next = [&](int width) {
        auto f = bytes.subspan(i, static_cast<size_t>(width));
        i += static_cast<size_t>(width);
        return f;
      };
      rec.name = kept(next(w.name), 12);
      rec.symbol = kept(next(w.symbol), 10);
      rec.player = kept(next(w.player), 12);
      for (auto& v : rec.values) v = digits(next(w.value), true);
      r.records.push_back(std::move(rec));
    }
    return r;
  }
  const uint8_t sep = static_cast<uint8_t>(separator);
  const Counts c = count_separators(bytes, sep);
  // A: 8 separators then the line end; B: 9 then the line end; C: 10 on the first line.
  const bool shape_a = c.first_line == 8 && c.line_end;
  const bool shape_b = c.first_line == 9 && c.line_end;
  const bool shape_c = c.first_line == 10;
  if (!shape_a && !shape_b && !shape_c) {
    r.error = kBadShape;
    return r;
  }
  const size_t n = c.total / (shape_a ? 8 : 9);
  Delimited d(bytes, sep);
  for (size_t k = 0; k < n && !d.at_end(); ++k) {
    ImportRecord rec;
    rec.name = kept(d.field(false), 12);
    rec.symbol = kept(d.field(false), 10);
    rec.player = kept(d.field(false), 12);
    for (int v = 0; v < 6; ++v) rec.values[static_cast<size_t>(v)] = digits(d.field(shape_a && v == 5), false);
    d.record_end();
    r.records.push_back(std::move(rec));
  }
  return r;
}

}  // namespace zano
