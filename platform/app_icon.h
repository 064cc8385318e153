#pragma once
// The suite's icon, drawn at any size from one description: the window icon of every program and the
// PNG and SVG files a desktop shows. Small sizes are drawn with fewer, bolder shapes so they stay clear.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// size x size pixels, row by row, 4 bytes each (red, green, blue, alpha; not premultiplied).
std::vector<uint8_t> app_icon_rgba(int size);

// The same picture as a scalable SVG document (its most detailed form).
std::string app_icon_svg();

}  // namespace plat
