// PROVISIONAL: stands in for the toolkit's file picker pages until they land. Enter picks the first
// file, any other key quits.
#include "baleway/baleway.h"
#include "platform/files.h"

namespace baleway {

void draw_backdrop(Baleway& b) { b.scr().bar(0, 20, 639, 479, colour::light_blue, plat::FillStyle::CloseDot); }

std::optional<std::string> pick_listed_file(Baleway& b, Operation, Kind kind, const std::string& dir, int* index) {
  const auto files = plat::files::list(std::string("*.") + formats::relink::extension(kind), dir);
  const int key = b.ui.p.read_key();
  if (key != 13 || files.empty()) return std::nullopt;
  *index = 0;
  return files[0].name;
}

std::optional<std::string> pick_link_file(Baleway& b, Kind target) {
  auto files = plat::files::list(std::string("*.") + formats::relink::extension(target), b.game_dir);
  std::erase_if(files, [&](const auto& f) { return !formats::relink::is_linkable_name(f.name, target); });
  const int key = b.ui.p.read_key();
  if (key != 13 || files.empty()) return std::nullopt;
  return files[0].name;
}

}  // namespace baleway
