// The file manager's use of the toolkit's file picker pages and backdrop.
#include "baleway/baleway.h"
#include "toolkit/backdrop.h"
#include "toolkit/file_pages.h"

namespace baleway {

void draw_backdrop(Baleway& b) { tk::draw_random_hexagons(b.ui); }

void no_existing_files_message(Baleway& b) { tk::file_pick::no_existing_files_message(b.ui); }

std::optional<std::string> pick_listed_file(Baleway& b, Operation op, Kind kind, const std::string& dir, int* index) {
  // The page takes plain numbers, so the enum values matter: copy_into arrives as 1, copy_from as
  // 2 and remove as 3.
  const auto picked = tk::file_pick::select_file(b.ui, plat::files::Dir(dir),
                                                 std::string("*.") + formats::relink::extension(kind),
                                                 static_cast<int>(op), static_cast<int>(kind));
  // On QUIT the caller's index is left untouched; it is set only together with a returned name.
  if (!picked) return std::nullopt;
  *index = picked->index;
  return picked->name;
}

std::optional<std::string> pick_link_file(Baleway& b, Kind target) {
  // Lists the game directory even when the import comes from elsewhere, because links refer to
  // files there. A target other than map gets the list of sets.
  const auto picked = tk::file_pick::select_linked_file(
      b.ui, plat::files::Dir(b.game_dir),
      target == Kind::map ? tk::file_pick::kLinkMaps : tk::file_pick::kLinkSets);
  if (!picked) return std::nullopt;
  return picked->name;
}

}  // namespace baleway
