#pragma once
// Screenshots of the test contract: 640 x 480, 8-bit palette PNG with 16 entries (the current
// palette's RGB), pixel value = colour index.
#include <string>

#include "platform/screen.h"

namespace plat {

// False, with the reason in error, when the file could not be written.
bool write_screen_png(const Screen& screen, const std::string& path, std::string& error);

}  // namespace plat
