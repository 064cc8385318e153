#pragma once
// What a desktop knows a window of the suite by: one window class for every program (so a task bar
// groups them under the menu entry's icon) and titles in UTF-8 with a plain-ASCII form for the old
// title property.
#include <string>
#include <string_view>

namespace plat {

// The window class (and Wayland application id) of every program of the suite; the desktop entry names
// it as StartupWMClass.
inline constexpr const char* kWindowClass = "qet";

// A UTF-8 title in plain ASCII: dashes as "-", any other character outside ASCII (or a broken
// sequence) as "?".
std::string ascii_title(std::string_view utf8);

}  // namespace plat
