// Writes the suite's icons into DIR in the icon theme layout: DIR/NxN/apps/qet.png for each size and
// DIR/scalable/apps/qet.svg.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app_icon.h"

namespace {

bool write_png(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * size * 4);
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string n = std::to_string(size);
    const std::filesystem::path sub = dir / (n + "x" + n) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(sub, ec);
    if (!write_png((sub / "qet.png").string(), size, plat::app_icon_rgba(size))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (sub / "qet.png").c_str());
      return 1;
    }
  }
  const std::filesystem::path svg_dir = dir / "scalable" / "apps";
  std::error_code ec;
  std::filesystem::create_directories(svg_dir, ec);
  std::FILE* f = std::fopen((svg_dir / "qet.svg").c_str(), "wb");
  const std::string svg = plat::app_icon_svg();
  if (!f || std::fwrite(svg.data(), 1, svg.size(), f) != svg.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", (svg_dir / "qet.svg").c_str());
    return 1;
  }
  return 0;
}
