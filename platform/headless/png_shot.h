#pragma once
// Screenshots of the test contract: 640 x 480, 8-bit palette PNG with 16 entries (the current
// palette's RGB), pixel value = colour index.
#include <string>

#include "platform/png_file.h"
#include "platform/screen.h"

namespace plat {

// A shot's file name: a relative one is taken in the directory the program started in, so a
// program that changes directory (the file manager) still writes where the script meant.
std::string shot_path(const std::string& start_dir, const std::string& file);

// False, with the reason in error, when the file could not be written.
bool write_screen_png(const Screen& screen, const std::string& path, std::string& error);

}  // namespace plat
