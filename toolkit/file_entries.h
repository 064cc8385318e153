#pragma once
// What a file page shows of each file: texts read from the file's first bytes and its date. Damaged or
// short files are read only as far as they go: a part that is not there is blank, and bytes outside
// 32-126 show as spaces.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tk {

// As many bytes of a file as any page reads.
constexpr size_t kEntryBytes = 4096;

// The bytes from `from` up to the first of the stop bytes (or the end), at most `max` of them, as text.
std::string entry_text(std::span<const uint8_t> b, size_t from, std::span<const uint8_t> stops, size_t max = 20);

// A saved game's title (up to 254, at most 20) and its turn: the base-200 pair after the second 254.
std::string game_title(std::span<const uint8_t> b);
std::optional<int> game_turn(std::span<const uint8_t> b);
// A map's title: up to '{' or 254, at most 20.
std::string map_title(std::span<const uint8_t> b);
// A set header's three zoom factors (signed bytes; fewer when the file is shorter) and its display name
// after them: up to '{' or 254, at most 20.
std::vector<int> set_factors(std::span<const uint8_t> b);
std::string set_title(std::span<const uint8_t> b);
// The rest of a set header after the factors, whatever it holds, at most 20 characters.
std::string set_rest(std::span<const uint8_t> b);

// A number as "%2i" / "%3i".
std::string padded(int v, int width);
// A date as the pages show it: month, day and two-digit year as "%2i/%2i/%2i", in local time.
std::string entry_date(int64_t mtime);

// The files of a directory a page lists.
struct Listing {
  plat::files::Dir dir;
  std::vector<plat::files::DirEntry> files;
};
// The regular files matching pattern, in name order ignoring case.
Listing list_files(const plat::files::Dir& dir, const std::string& pattern);
// Only names of two letters and the extension ("AB.SET"): the names links and sets are made of.
Listing list_two_letter_files(const plat::files::Dir& dir, const std::string& extension);

}  // namespace tk
