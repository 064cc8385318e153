#pragma once
// Reads back a screenshot PNG: its size, format, palette and the pixel values (colour indices).
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qet_test {

struct PngData {
  int w = 0, h = 0, bit_depth = 0, colour_type = 0, palette_entries = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> px;
};

inline bool read_png(const std::string& path, PngData& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  out.w = static_cast<int>(png_get_image_width(png, info));
  out.h = static_cast<int>(png_get_image_height(png, info));
  out.bit_depth = png_get_bit_depth(png, info);
  out.colour_type = png_get_color_type(png, info);
  png_colorp pal = nullptr;
  png_get_PLTE(png, info, &pal, &out.palette_entries);
  out.palette.assign(pal, pal + out.palette_entries);
  out.px.resize(static_cast<size_t>(out.w) * out.h);
  for (int y = 0; y < out.h; ++y) png_read_row(png, out.px.data() + static_cast<size_t>(y) * out.w, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

}  // namespace qet_test
