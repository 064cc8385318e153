#pragma once
// The window as the user left it: its size (when not full screen) and whether it was full screen, kept
// in $XDG_CONFIG_HOME/qet/window (~/.config/qet/window) and shared by every program of the suite. Only
// the window backend reads and writes it; a damaged or unreadable file counts as no file.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct WindowSettings {
  int width = 0, height = 0;  // window coordinates
  bool fullscreen = false;
  bool operator==(const WindowSettings&) const = default;
};

// The limits of a size worth keeping (the smallest a window is sensibly made, 8 times the screen).
constexpr int kWindowMinW = 160, kWindowMinH = 120, kWindowMaxW = 5120, kWindowMaxH = 3840;

// The settings file's path: $XDG_CONFIG_HOME/qet/window when that is an absolute path, else
// $HOME/.config/qet/window; "" when neither is known.
std::string window_settings_path();

// The file's text and back. Parsing takes nothing but a whole, valid file: every key once, sizes within
// the limits.
std::optional<WindowSettings> parse_window_settings(std::string_view text);
std::string format_window_settings(const WindowSettings& s);

// Reads the file (nothing when it is missing, unreadable or damaged); writes it through a temporary
// file and a rename, making its directory when needed. A failed write changes nothing and is not an
// error for the program.
std::optional<WindowSettings> load_window_settings();
bool save_window_settings(const WindowSettings& s);

}  // namespace plat
