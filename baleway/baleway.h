#pragma once
// The file manager: imports saved games, maps and symbol sets into the game directory with new names
// and links, exports them and deletes them.
#include <string>
#include <vector>

#include "platform/platform.h"

namespace baleway {

void baleway_main(plat::Platform& p, const std::vector<std::string>& args);

}  // namespace baleway
