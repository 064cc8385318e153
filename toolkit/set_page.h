#pragma once
// symforge's set page: the symbol sets of the game directory (two-letter names, AB.SET) on a full-screen
// page, at most 41 in two columns, each with its three zoom factors and its display name, QUIT and (kind 1)
// ADD NEW SET at the foot. Colours are symforge's menu palette's (tk::kSymbolMenuPalette).
// Pick codes: the entry's number, -1 ADD NEW SET, -2 QUIT.
#include <string>

#include "platform/files.h"
#include "toolkit/file_entries.h"
#include "toolkit/rect.h"
#include "toolkit/ui.h"

namespace tk::set_pick {

constexpr int kAddNewSet = -1, kQuit = -2;
constexpr int kSetFiles = 41;
// Kind 1: choose the set to edit or add a new one; kind 2: choose the set to copy from.
enum Kind : int { kEditOrNew = 1, kCopyFrom = 2 };

// The title for the kind, the close-dot background in colour 1, the entries and the targets.
// Returns the number of the last entry drawn (-1 when none).
int draw_existing_file_page(Ui& ui, const Listing& sets, int kind);
// The picking loop: starts on `start` (an entry, -1 or -2; -1 on a page without ADD NEW SET is QUIT).
int get_file_selection(Ui& ui, int kind, int last, int start = 0);
Rect set_band(int code);

struct SetChoice {
  int code = kQuit;  // the entry's index, kAddNewSet or kQuit
  std::string name;  // the chosen set's file name
};
// The whole page over the two-letter sets of dir, starting on the first set (or, with none, on
// ADD NEW SET in kind 1 and QUIT in kind 2).
SetChoice select_set(Ui& ui, const plat::files::Dir& dir, int kind);

}  // namespace tk::set_pick
