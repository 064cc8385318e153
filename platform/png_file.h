#pragma once
// Pictures of colour indices written as 8-bit palette PNG files with 16 entries (the palette's RGB),
// pixel value = colour index: the test contract's screenshots and the programs' own pictures.
#include <array>
#include <cstdint>
#include <string>

namespace plat {

// Any size of colour indices (row by row, w bytes a row) with a palette of 6-bit EGA numbers;
// level is the zlib compression level (-1 the default). False, with the reason in error, when the
// file could not be written.
bool write_indexed_png(int w, int h, const uint8_t* pixels, const std::array<uint8_t, 16>& ega, const std::string& path,
                       std::string& error, int level = -1);

}  // namespace plat
