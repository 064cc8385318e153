#pragma once
// The launcher: the animated title screen, then the hand-over to the main menu.
#include <array>
#include <string_view>

#include "platform/platform.h"

namespace launcher {

// The twelve places of the maker's emblem, numbered row by row: place p at (kPlaceX[p % 3], kPlaceY[p / 3]).
inline constexpr std::array<int, 3> kPlaceX{3, 205, 415};
inline constexpr std::array<int, 4> kPlaceY{0, 120, 240, 360};
inline constexpr int kPlaces = 12;

// Fill colour 20 leaves the hexagon hollow.
inline constexpr int kNoFill = 20;

inline constexpr std::string_view kSlogan = "HISTORY, HEX BY HEX";
inline constexpr std::string_view kPresents = "PRESENTS:";

// A hexagon with a vertex at the top at (x, y), flood-filled from its centre unless fill is kNoFill.
void draw_hexagon(plat::Screen& s, int x, int y, int width, int line_colour, int fill_colour, bool thick);
// The maker's emblem, about 200 x 110, in one colour, top left at (x, y).
void maker_logo(plat::Screen& s, int x, int y, int colour);
// The program's title in filled block letters, top left at (x, y), every length times scale.
void title_logo(plat::Screen& s, int x, int y, int colour, int scale);

// The title sequence; any key skips the remaining timed pauses.
void welcome_screen(plat::Platform& p);
// What QET does: seed the random numbers from the time of day, show the title, start the main menu
// (which ends this program through plat::ProgramExit or the exec itself).
void run_launcher(plat::Platform& p);

}  // namespace launcher
