/*
 * Turns the first bytes of a file into the short texts shown for it, and lists the files
 * themselves. The title readers share one bounded scan that differs in where it starts and which
 * bytes stop it, so short or empty input yields shorter or empty results. Directory listings keep
 * their Dir, so that a file's bytes can be read later by name.
 */
#include "toolkit/file_entries.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace tk {

namespace {

constexpr std::array<uint8_t, 1> kEndOnly = {254};
constexpr std::array<uint8_t, 2> kTitleEnds = {254, '{'};

size_t find_byte(std::span<const uint8_t> b, size_t from, uint8_t v) {
  for (size_t i = from; i < b.size(); ++i)
    if (b[i] == v) return i;
  return b.size();
}

}  // namespace

std::string entry_text(std::span<const uint8_t> b, size_t from, std::span<const uint8_t> stops, size_t max) {
  std::string s;
  for (size_t i = from; i < b.size() && s.size() < max; ++i) {
    if (std::find(stops.begin(), stops.end(), b[i]) != stops.end()) break;
    s.push_back(b[i] >= 32 && b[i] <= 126 ? static_cast<char>(b[i]) : ' ');
  }
  return s;
}

std::string game_title(std::span<const uint8_t> b) { return entry_text(b, 0, kEndOnly); }

std::optional<int> game_turn(std::span<const uint8_t> b) {
  const size_t first = find_byte(b, 0, 254);
  if (first >= b.size()) return std::nullopt;
  const size_t second = find_byte(b, first + 1, 254);
  // Also catches a missing second 254, since find_byte then returns the size. Bytes 254, 65, 254,
  // 3, 25 give 3 * 200 + 25 = 625.
  if (second + 2 >= b.size()) return std::nullopt;  // the pair is not all there
  return b[second + 1] * 200 + b[second + 2];
}

std::string map_title(std::span<const uint8_t> b) { return entry_text(b, 0, kTitleEnds); }

std::vector<int> set_factors(std::span<const uint8_t> b) {
  std::vector<int> f;
  for (size_t i = 0; i < 3 && i < b.size(); ++i) f.push_back(static_cast<int8_t>(b[i]));
  return f;
}

std::string set_title(std::span<const uint8_t> b) { return entry_text(b, 3, kTitleEnds); }

// With no stop bytes, '{' is kept and 254 turns into a space.
std::string set_rest(std::span<const uint8_t> b) { return entry_text(b, 3, {}); }

std::string padded(int v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::string entry_date(int64_t mtime) {
  const std::time_t t = static_cast<std::time_t>(mtime);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return "";
  // 2005 gives 105 % 100 = 5, shown as " 5"; the second + 100 keeps years before 1900 from going
  // negative.
  const int year = tm.tm_year + 1900;
  // The two-digit year as the directory's dates count it (from 1980).
  const int yy = ((year - 1980 + 80) % 100 + 100) % 100;
  return padded(tm.tm_mon + 1, 2) + "/" + padded(tm.tm_mday, 2) + "/" + padded(yy, 2);
}

Listing list_files(const plat::files::Dir& dir, const std::string& pattern) { return {dir, dir.list(pattern)}; }

Listing list_two_letter_files(const plat::files::Dir& dir, const std::string& extension) {
  Listing l = list_files(dir, "*" + extension);
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  std::erase_if(l.files, [&](const plat::files::DirEntry& e) {
    // The length test comes first, so name[0] and name[1] exist when they are looked at.
    return e.name.size() != 2 + extension.size() || !letter(e.name[0]) || !letter(e.name[1]);
  });
  return l;
}

}  // namespace tk
