#pragma once
// The window backend: SDL2 window, keyboard, mouse and sound. Scripts and the log work here too.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace plat {

std::unique_ptr<Platform> make_sdl_platform(const Options& opts, const std::string& program_name);

// Where a program started in place of this one is found: the folder QET_BIN names, else beside this
// executable, else on PATH. "" when it is nowhere.
std::string find_program(const std::string& bare_name);

}  // namespace plat
