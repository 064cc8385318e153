#include "platform/headless/png_shot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plat {

namespace {

// Kept free of C++ objects: libpng reports errors by longjmp, which must not skip destructors.
bool encode(std::FILE* f, const png_color* palette, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kScreenW, kScreenH, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string shot_path(const std::string& start_dir, const std::string& file) {
  if (file.empty() || file[0] == '/' || start_dir.empty()) return file;
  return start_dir + (start_dir.back() == '/' ? "" : "/") + file;
}

bool write_screen_png(const Screen& screen, const std::string& path, std::string& error) {
  png_color palette[16];
  for (int i = 0; i < 16; ++i) Screen::ega_to_rgb(screen.palette(i), palette[i].red, palette[i].green, palette[i].blue);
  std::vector<png_byte> pixels(screen.pixels(), screen.pixels() + kScreenW * kScreenH);
  std::vector<png_bytep> rows(kScreenH);
  for (int y = 0; y < kScreenH; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * kScreenW;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = encode(f, palette, rows.data());
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    error = "cannot write " + path;
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
