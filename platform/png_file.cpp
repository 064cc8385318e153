#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/screen.h"

namespace plat {

namespace {

// Kept free of C++ objects: libpng reports errors by longjmp, which must not skip destructors.
bool encode(std::FILE* f, int w, int h, int level, const png_color* palette, png_bytep* rows) {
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
  if (level >= 0) png_set_compression_level(png, level);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_indexed_png(int w, int h, const uint8_t* pixels, const std::array<uint8_t, 16>& ega, const std::string& path,
                       std::string& error, int level) {
  if (w <= 0 || h <= 0) {
    error = "cannot write " + path + ": empty picture";
    return false;
  }
  png_color palette[16];
  for (int i = 0; i < 16; ++i) Screen::ega_to_rgb(ega[i], palette[i].red, palette[i].green, palette[i].blue);
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  // libpng only reads the rows; its interface wants them writable.
  auto* base = const_cast<png_bytep>(pixels);
  for (int y = 0; y < h; ++y) rows[y] = base + static_cast<size_t>(y) * static_cast<size_t>(w);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = encode(f, w, h, level, palette, rows.data());
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    error = "cannot write " + path;
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
