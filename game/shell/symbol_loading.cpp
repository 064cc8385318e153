// Pieces shared by the terrain and unit symbol loaders: the set's file names and the loading screens.
#include "game/shell/symbol_loading.h"

#include "game/core/dialogs.h"
#include "game/core/waits.h"
#include "platform/files.h"

namespace zano {

int title_length(const Game& g) {
  int n = 0;
  while (n < 20 && g.map.map_name[n] != 0) ++n;
  return n;
}

void loading_heading(Game& g, const char* text, int centre_x) {
  const std::string t(text);
  g.scr().text(centre_x - 4 * static_cast<int>(t.size()), 4, g.blue, t);
  draw_chars(g, 439 - 4 * title_length(g), 4, g.red, g.map.map_name.data(), 20);
}

void loading_pause(Game& g) { wait_key_or_timeout(g, 1500); }

std::optional<formats::SetFileNames> linked_set_names(const Game& g) {
  std::array<uint8_t, 13> link{};
  for (size_t i = 0; i < link.size() && i < g.terrain_file_name.size(); ++i)
    link[i] = static_cast<uint8_t>(g.terrain_file_name[i]);
  auto names = formats::set_file_names(link);
  // The link comes from the map file: it may only name files of the game directory.
  for (const std::string* n : {&names.terrain, &names.set, &names.unit})
    if (!plat::files::is_plain_name(*n)) return std::nullopt;
  return names;
}

}  // namespace zano
