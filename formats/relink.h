#pragma once
// The file manager's work on file bytes: the display names and links inside saved games, maps and set
// headers, rewritten for an imported copy, and the free two-letter names of the game directory.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats::relink {

// The file types as the file manager numbers them.
enum class Kind : int { saved_game = 1, map = 2, symbol_set = 3 };

const char* extension(Kind kind);  // "OPS", "MAP", "SET"

constexpr size_t kTitleMax = 20;  // a display name
constexpr size_t kLinkMax = 13;   // a link as the readers accept it
constexpr uint8_t kSectionEnd = 254;
constexpr uint8_t kMapTitleEnd = '{';
constexpr uint8_t kMapLinkEnd = ':';

// The display name as offered for editing: up to its terminator (254; '{' too in a map; a zero byte),
// at most 20 characters, read only as far as the file goes; bytes outside 32-126 become spaces.
std::string display_name(std::span<const uint8_t> file, Kind kind);

// An imported saved game: the new title, the source's 254, the new link in place of the whole old map
// name (kept terminator), the rest unchanged. Nothing when the source's title or map name has no
// terminator within its limit, or the new title cannot be stored.
std::optional<std::vector<uint8_t>> relink_saved_game(std::span<const uint8_t> src, std::string_view title,
                                                      std::string_view link);
// An imported map: the new title, the source's title terminator and three size bytes, the new link in
// place of the whole old set link (':' kept), the rest unchanged. A title holding '{' is refused.
std::optional<std::vector<uint8_t>> relink_map(std::span<const uint8_t> src, std::string_view title,
                                               std::string_view link);
// An imported set header: the source's three zoom factors, then the new title. Nothing for a header
// under three bytes or a factor outside 1-60.
std::optional<std::vector<uint8_t>> retitle_set_header(std::span<const uint8_t> src, std::string_view title);

// The title typed into the shared buffer: its characters up to the first zero byte, at most 20.
std::string title_from_buffer(std::span<const uint8_t> buffer);

// A link to a file of the game directory: its two letters in capitals, "." and the extension
// ("AC.SET"). Nothing unless the name is two letters, a dot and an extension.
std::optional<std::string> link_to(std::string_view file_name, Kind target);
// A file name the linked-file page offers: two letters, a dot, the kind's extension (any case).
bool is_linkable_name(std::string_view file_name, Kind target);

// The first base name AA, AB, ... ZZ (second letter fastest) for which taken() is false; nothing when
// all 676 are taken.
std::optional<std::string> first_free_name(const std::function<bool(const std::string&)>& taken);

// A name typed for an exported file: not empty, no path separator, no "..", no "." at all (the
// extension is added, and a dot would split a set's three names).
bool is_export_name(std::string_view name);

}  // namespace formats::relink
