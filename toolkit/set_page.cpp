/*
 * Shows symbol sets as a page of numbered entries and turns the user's pick into a file name.
 * select_set lists the files, draws the page, then passes the last entry's number to the picking
 * loop, so drawing comes first. Entries fill row by row, even numbers left and odd ones right;
 * drawing, set_band and the layout call each spell out column positions, which must change
 * together.
 */
#include "toolkit/set_page.h"

#include <algorithm>

#include "toolkit/mouse.h"
#include "toolkit/page_grid.h"
#include "toolkit/palette.h"

namespace tk::set_pick {

namespace {

constexpr const ColourSlots& kColours = kSymbolMenuPalette.slots;

// The factors as "%2i/%2i/%2i"; a factor the file does not hold stays blank.
std::string factors_text(const std::vector<int>& f) {
  std::string s;
  for (size_t k = 0; k < 3; ++k) {
    if (k > 0) s += "/";
    s += k < f.size() ? padded(f[k], 2) : "  ";
  }
  return s;
}

}  // namespace

int draw_existing_file_page(Ui& ui, const Listing& sets, int kind) {
  auto& s = ui.scr();
  erase_mouse_cursor(ui);
  page_grid::pattern_page(ui, kColours,
                          kind == kEditOrNew ? "SELECT SYMBOL SET TO EDIT, NEW OR QUIT.  (ZOOM LEVELS PRECEED SET NAME)"
                                             : "SELECT THE TERRAIN/UNIT SYMBOL SET TO COPY FROM, OR QUIT TO RETURN");
  const int n = std::min(static_cast<int>(sets.files.size()), kSetFiles);
  for (int k = 0; k < n; ++k) {
    // Entry 5 is odd, so it stands at x 359, two row steps below the first row.
    const int x = k % 2 == 0 ? 39 : 359, y = page_grid::kRowY0 + page_grid::kRowDy * (k / 2);
    // An unreadable file becomes an empty byte list instead of being skipped, so entry numbers
    // still match the indices of sets.files.
    auto b = sets.dir.read_head(sets.files[k].name, kEntryBytes);
    const std::vector<uint8_t> bytes = b ? std::move(*b) : std::vector<uint8_t>{};
    s.bar(x - 15, y - 4, x + 255, y + 10, kColours.black);
    s.text(x, y, kColours.yellow, factors_text(set_factors(bytes)));
    s.text(x + 80, y, kColours.white, set_title(bytes));
  }
  s.text(144, page_grid::kFooterY, kColours.black, "QUIT");
  if (kind == kEditOrNew) s.text(436, page_grid::kFooterY, kColours.black, "ADD NEW SET");
  draw_mouse_cursor(ui);
  return n - 1;
}

Rect set_band(int code) {
  if (code == kQuit) return {104, 463, 216, 475};
  if (code == kAddNewSet) return {424, 463, 536, 475};
  // Code 3 gives x 342 and y 20, hence a band from 342,41 to 616,57.
  const int x = code % 2 == 0 ? 22 : 342, y = 20 * (code / 2);
  return {x, y + 21, x + 274, y + 37};
}

int get_file_selection(Ui& ui, int kind, int last, int start) {
  return page_grid::run_link_page(ui, last, start, page_grid::layout(21, kSetFiles, 39, 359, 22, 342, 274, -5, 11),
                                  kind == kEditOrNew, kColours.black);
}

SetChoice select_set(Ui& ui, const plat::files::Dir& dir, int kind) {
  const Listing sets = list_two_letter_files(dir, ".SET");
  const int last = draw_existing_file_page(ui, sets, kind);
  const int code = get_file_selection(ui, kind, last, last >= 0 ? 0 : kAddNewSet);
  // Negative codes are not entries and must leave before the indexing below.
  if (code < 0) return {code, ""};
  return {code, sets.files[code].name};
}

}  // namespace tk::set_pick
