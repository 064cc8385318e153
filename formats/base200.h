#pragma once
// Small helpers shared by the game file readers and writers: base-200 number pairs and a byte reader
// that can never step outside its buffer.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats {

// A pair as stored in a file reads back as first * 200 + second, whatever the two bytes are.
constexpr uint16_t from_base200(uint8_t hi, uint8_t lo) { return static_cast<uint16_t>(hi * 200 + lo); }

// The bytes of v: (v div 200, v mod 200) for every value the files hold (0-39999 and anything up to
// 50799). Larger values only come from odd pairs in a damaged file (such as 253,253); they keep a high byte
// of 253 so that neither byte turns into the section end 254, which reads back the same value up to
// 50853. Beyond that nothing fits and the value is clamped.
constexpr std::array<uint8_t, 2> to_base200(uint16_t v) {
  if (v < 50800) return {static_cast<uint8_t>(v / 200), static_cast<uint8_t>(v % 200)};
  if (v > 50853) v = 50853;
  return {253, static_cast<uint8_t>(v - 253 * 200)};
}

// True when to_base200 gives back exactly v.
constexpr bool fits_base200(uint16_t v) { return v <= 50853; }

inline void put_base200(std::vector<uint8_t>& out, uint16_t v) {
  const auto p = to_base200(v);
  out.push_back(p[0]);
  out.push_back(p[1]);
}

// Reads a byte buffer front to back. Every read past the end yields nothing instead of touching memory.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t pos() const { return pos_; }
  size_t size() const { return bytes_.size(); }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool at_end() const { return pos_ >= bytes_.size(); }
  void seek(size_t p) { pos_ = std::min(p, bytes_.size()); }
  void skip(size_t n) { seek(pos_ + std::min(n, remaining())); }

  // The next byte, or -1 at the end; peek does not move.
  int peek() const { return at_end() ? -1 : bytes_[pos_]; }
  int get() { return at_end() ? -1 : bytes_[pos_++]; }
  std::optional<uint8_t> byte() {
    if (at_end()) return std::nullopt;
    return bytes_[pos_++];
  }
  // A base-200 pair; nothing (and at the end) when fewer than two bytes are left.
  std::optional<uint16_t> pair() {
    if (remaining() < 2) {
      pos_ = bytes_.size();
      return std::nullopt;
    }
    const uint16_t v = from_base200(bytes_[pos_], bytes_[pos_ + 1]);
    pos_ += 2;
    return v;
  }

  // Bytes from here up to (not including) the next `stop`, or to the end when there is none. Does not move.
  size_t count_to(uint8_t stop) const {
    auto rest = bytes_.subspan(pos_);
    return static_cast<size_t>(std::find(rest.begin(), rest.end(), stop) - rest.begin());
  }
  // Whether a `stop` byte lies ahead.
  bool finds(uint8_t stop) const { return count_to(stop) < remaining(); }
  // Moves just past the next `stop`; returns false (leaving the reader at the end) when there is none.
  bool skip_past(uint8_t stop) {
    const size_t n = count_to(stop);
    const bool found = n < remaining();
    seek(pos_ + n + (found ? 1 : 0));
    return found;
  }
  // Up to n bytes from here (fewer at the end), moving past them.
  std::span<const uint8_t> take(size_t n) {
    n = std::min(n, remaining());
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  // The bytes from here to the end, without moving.
  std::span<const uint8_t> rest() const { return bytes_.subspan(pos_); }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace formats
