#include "formats/relink.h"

#include <algorithm>

#include "formats/map_file.h"

namespace formats::relink {

namespace {

using Bytes = std::vector<uint8_t>;

// The index of the first byte of [from, from + limit] that ends a field, or nothing when none does
// there (the field is longer than any writer makes it, or the file ends first).
std::optional<size_t> field_end(std::span<const uint8_t> src, size_t from, size_t limit,
                                const std::function<bool(uint8_t)>& ends) {
  // The bound is inclusive because limit counts the field's bytes without its terminator: with
  // from 0 and limit 20, a terminator at index 20 still counts. A start past the end of src gives
  // nothing.
  for (size_t i = from; i < src.size() && i <= from + limit; ++i)
    if (ends(src[i])) return i;
  return std::nullopt;
}

// A new title or link must not hold a byte that the readers would take for its end.
bool storable(std::string_view text, size_t limit, std::initializer_list<uint8_t> enders) {
  if (text.size() > limit) return false;
  return std::none_of(text.begin(), text.end(), [&](char c) {
    // Where char is signed, a byte of 254 reads as -2 and would not match an ender of 254 without
    // this cast.
    const auto u = static_cast<uint8_t>(c);
    return u == 0 || std::find(enders.begin(), enders.end(), u) != enders.end();
  });
}

void append(Bytes& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const char* extension(Kind kind) {
  switch (kind) {
    case Kind::saved_game: return "OPS";
    case Kind::map: return "MAP";
    case Kind::symbol_set: return "SET";
  }
  return "";
}

std::string display_name(std::span<const uint8_t> file, Kind kind) {
  // A set header starts with its three zoom factors, so its title is read from byte 3.
  const size_t from = kind == Kind::symbol_set ? 3 : 0;
  std::string out;
  for (size_t i = from; i < file.size() && out.size() < kTitleMax; ++i) {
    const uint8_t b = file[i];
    // '{' ends the name in a map but is an ordinary character in the other kinds.
    if (b == 0 || b == kSectionEnd || (kind == Kind::map && b == kMapTitleEnd)) break;
    out.push_back(b >= 32 && b <= 126 ? static_cast<char>(b) : ' ');
  }
  return out;
}

std::optional<std::vector<uint8_t>> relink_saved_game(std::span<const uint8_t> src, std::string_view title,
                                                      std::string_view link) {
  if (!storable(title, kTitleMax, {kSectionEnd}) || !storable(link, kLinkMax, {kSectionEnd})) return std::nullopt;
  auto is_end = [](uint8_t b) { return b == kSectionEnd; };
  const auto title_end = field_end(src, 0, kTitleMax, is_end);
  if (!title_end) return std::nullopt;
  // The link starts one past the title's 254, and its limit is counted from there.
  const auto link_end = field_end(src, *title_end + 1, kLinkMax, is_end);
  if (!link_end) return std::nullopt;
  Bytes out;
  out.reserve(src.size() + 16);
  append(out, title);
  out.push_back(kSectionEnd);
  append(out, link);
  // The copy starts at the old terminator itself, so none is pushed after the link. With the old
  // title "OLD" ending at 3 and the link "AB.MAP" at 4 to 9, the tail is taken from index 10.
  out.insert(out.end(), src.begin() + static_cast<std::ptrdiff_t>(*link_end), src.end());
  return out;
}

std::optional<std::vector<uint8_t>> relink_map(std::span<const uint8_t> src, std::string_view title,
                                               std::string_view link) {
  if (!storable(title, kTitleMax, {kSectionEnd, kMapTitleEnd}) || !storable(link, kLinkMax, {kMapLinkEnd}))
    return std::nullopt;
  // The title ends where the map reader ends it, so no byte of it is ever taken for the link.
  const auto title_end = map_title_end(src);
  if (!title_end) return std::nullopt;
  // The title's end, width, height and the header's 254, kept as they are.
  const size_t link_start = *title_end + 4;
  if (link_start > src.size()) return std::nullopt;
  const auto link_end = field_end(src, link_start, kLinkMax, [](uint8_t b) { return b == kMapLinkEnd; });
  if (!link_end) return std::nullopt;
  Bytes out;
  out.reserve(src.size() + 16);
  append(out, title);
  out.insert(out.end(), src.begin() + static_cast<std::ptrdiff_t>(*title_end),
             src.begin() + static_cast<std::ptrdiff_t>(link_start));
  append(out, link);
  out.insert(out.end(), src.begin() + static_cast<std::ptrdiff_t>(*link_end), src.end());
  return out;
}

std::optional<std::vector<uint8_t>> retitle_set_header(std::span<const uint8_t> src, std::string_view title) {
  if (src.size() < 3 || !storable(title, kTitleMax, {})) return std::nullopt;
  for (size_t i = 0; i < 3; ++i) {
    // Read as signed, so bytes from 128 up turn negative and fail the lower bound: 200 becomes
    // -56.
    const int factor = static_cast<int8_t>(src[i]);
    if (factor < 1 || factor > 60) return std::nullopt;
  }
  // Nothing of the source past byte 2 is kept, and the title gets no terminator: it runs to the
  // end of the output.
  Bytes out(src.begin(), src.begin() + 3);
  append(out, title);
  return out;
}

std::string title_from_buffer(std::span<const uint8_t> buffer) {
  std::string out;
  for (size_t i = 0; i < buffer.size() && i < kTitleMax && buffer[i] != 0; ++i)
    out.push_back(static_cast<char>(buffer[i]));
  return out;
}

bool is_linkable_name(std::string_view file_name, Kind target) {
  // The length test comes first, since the indexes here and in the loop below rely on six
  // characters.
  if (file_name.size() != 6 || !is_letter(file_name[0]) || !is_letter(file_name[1]) || file_name[2] != '.')
    return false;
  const std::string_view ext = extension(target);
  for (size_t i = 0; i < 3; ++i)
    if (upper(file_name[3 + i]) != ext[i]) return false;
  return true;
}

std::optional<std::string> link_to(std::string_view file_name, Kind target) {
  if (!is_linkable_name(file_name, target)) return std::nullopt;
  std::string out{upper(file_name[0]), upper(file_name[1]), '.'};
  out += extension(target);
  return out;
}

std::optional<std::string> first_free_name(const std::function<bool(const std::string&)>& taken) {
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) {
      // The base name is passed without an extension, so taken() decides which files count as a
      // clash.
      const std::string base{a, b};
      if (!taken(base)) return base;
    }
  return std::nullopt;
}

bool is_export_name(std::string_view name) {
  if (name.empty()) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<uint8_t>(c);
    // Testing the unsigned value also refuses bytes from 128 up, which may be negative as char. A
    // space is allowed.
    return c == '/' || c == '\\' || c == '.' || u < 32 || u >= 127;
  });
}

}  // namespace formats::relink
