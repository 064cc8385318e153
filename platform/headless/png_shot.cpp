#include "platform/headless/png_shot.h"

namespace plat {

std::string shot_path(const std::string& start_dir, const std::string& file) {
  if (file.empty() || file[0] == '/' || start_dir.empty()) return file;
  // "/work" and "a.png" give "/work/a.png"; a start directory of "/" gets no second slash.
  return start_dir + (start_dir.back() == '/' ? "" : "/") + file;
}

bool write_screen_png(const Screen& screen, const std::string& path, std::string& error) {
  return write_indexed_png(kScreenW, kScreenH, screen.pixels(), screen.palette_table(), path, error);
}

}  // namespace plat
