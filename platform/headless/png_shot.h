#pragma once
// Screenshots of the test contract: 640 x 480, 8-bit palette PNG with 16 entries (the current
// palette's RGB), pixel value = colour index.
#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace plat {

// False, with the reason in error, when the file could not be written.
// A shot's file name: a relative one is taken in the directory the program started in, so a
// program that changes directory (the file manager) still writes where the script meant.
std::string shot_path(const std::string& start_dir, const std::string& file);

bool write_screen_png(const Screen& screen, const std::string& path, std::string& error);
// Any size of colour indices (row by row, w bytes a row) with a palette of 6-bit EGA numbers;
// level is the zlib compression level (-1 the default).
bool write_indexed_png(int w, int h, const uint8_t* pixels, const std::array<uint8_t, 16>& ega, const std::string& path,
                       std::string& error, int level = -1);

}  // namespace plat
