#include "toolkit/file_pages.h"

#include <algorithm>

#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/page_grid.h"
#include "toolkit/palette.h"
#include "toolkit/panel.h"
#include "toolkit/shell.h"

namespace tk::file_pick {

namespace {

constexpr const ColourSlots& kColours = kFileManagerPalette.slots;

// Left or right column: the x every entry format counts from.
int column_base(int k) { return k % 2 == 0 ? 0 : 319; }
int row_y(int k) { return page_grid::kRowY0 + page_grid::kRowDy * (k / 2); }

// A file that can't be read counts as empty, so its entry still appears with its date but without
// a title, turn or factors.
std::vector<uint8_t> head_of(const Listing& files, int i) {
  auto b = files.dir.read_head(files.files[i].name, kEntryBytes);
  return b ? std::move(*b) : std::vector<uint8_t>{};
}

void framed_cell(plat::Screen& s, const Rect& r) { draw_box(s, r, {.fill = kColours.white, .frame = kColours.black}); }

void draw_plain_entry(Ui& ui, const Listing& files, int i, int kind, int base, int y) {
  auto& s = ui.scr();
  const auto b = head_of(files, i);
  const std::string date = entry_date(files.files[i].mtime);
  switch (kind) {
    case kGames: {
      const int tx = base + 20;
      framed_cell(s, {tx - 4, y - 2, tx + 28, y + 9});
      // When the file holds no complete turn, the cell stays empty rather than showing a zero.
      if (const auto turn = game_turn(b)) s.text(tx, y, kColours.red, padded(*turn, 3));
      s.text(base + 60, y, kColours.black, date);
      s.text(base + 140, y, kColours.blue, game_title(b));
      break;
    }
    case kMaps:
      s.text(base + 40, y, kColours.black, date);
      s.text(base + 120, y, kColours.blue, map_title(b));
      break;
    default: {
      const int x = base + 40;
      framed_cell(s, {x - 4, y - 2, x + 68, y + 9});
      // The two lines split the cell in three, and the factors are set 24 pixels apart at x, x +
      // 24 and x + 48. A file of fewer than three bytes leaves the last parts empty.
      s.line(x + 20, y - 2, x + 20, y + 9, kColours.black);
      s.line(x + 44, y - 2, x + 44, y + 9, kColours.black);
      const auto f = set_factors(b);
      for (size_t k = 0; k < f.size(); ++k) s.text(x + 24 * static_cast<int>(k), y, kColours.red, padded(f[k], 2));
      s.text(x + 80, y, kColours.blue, set_rest(b));
      break;
    }
  }
}

const char* kind_name(int kind) {
  switch (kind) {
    case kGames: return "SAVED GAME";
    case kMaps: return "MAP";
    default: return "SYMBOL SET";
  }
}

// Plain page codes and list places: entries as they are, QUIT, PGUP, PGDN as footer items 0, 1, 2.
int plain_code(ListPos p) { return p.footer ? -(p.i + 1) : p.i; }
// Undoes plain_code: -1 becomes footer item 0, -3 becomes item 2, and back again.
ListPos plain_pos(int code) { return code >= 0 ? ListPos::entry(code) : ListPos::item(-code - 1); }

int plain_move(int c, int last, bool pgup, bool pgdn, int scan) {
  switch (scan) {
    case DOWN: return c < last - 1 ? c + 2 : kQuitCode;  // the arithmetic runs on the targets too
    case UP:
      if (c < 0) return last;
      return c >= 2 ? c - 2 : kQuitCode;
    case RIGHT:
      if (c >= 0) return c + 1 <= last ? c + 1 : kQuitCode;
      if (c == kQuitCode) return pgup ? kPgUpCode : pgdn ? kPgDnCode : 0;
      if (c == kPgUpCode) return pgdn ? kPgDnCode : kQuitCode;
      return kQuitCode;
    case LEFT:
      if (c > 0) return c - 1;
      if (c == 0) return kQuitCode;
      if (c == kPgDnCode) return pgup ? kPgUpCode : kQuitCode;
      if (c == kPgUpCode) return kQuitCode;
      return pgdn ? kPgDnCode : pgup ? kPgUpCode : last;
    default: return c;
  }
}

}  // namespace

std::string plain_page_title(int action, int kind) {
  return std::string("SELECT THE ") + kind_name(kind) + (action == kDelete ? " TO DELETE, OR QUIT." : " TO COPY, OR QUIT.");
}

int draw_existing_file_page(Ui& ui, const Listing& files, int action, int start, int kind) {
  auto& s = ui.scr();
  erase_mouse_cursor(ui);
  page_grid::title_line(ui, kColours, plain_page_title(action, kind));
  s.bar(0, 20, 639, 479, 0);
  // With 95 files and start 80, 15 entries are drawn and 14 is returned. A start at or past the
  // end is clamped to no entries and returns -1.
  const int n = std::clamp(static_cast<int>(files.files.size()) - start, 0, kPageFiles);
  for (int k = 0; k < n; ++k) draw_plain_entry(ui, files, start + k, kind, column_base(k), row_y(k));
  s.text(144, page_grid::kFooterY, kColours.blue, "QUIT");
  draw_mouse_cursor(ui);
  return n - 1;
}

Rect plain_band(int code) {
  switch (code) {
    case kQuitCode: return {134, 462, 186, 475};
    case kPgUpCode: return {405, 462, 457, 475};
    case kPgDnCode: return {501, 462, 553, 475};
    default: {
      // Entry 5 is in the right column of row 2: x = 329, y = 40, so its band is {329, 62, 628,
      // 78}.
      const int x = code % 2 == 0 ? 10 : 329, y = 20 * (code / 2);
      return {x, y + 22, x + 299, y + 38};
    }
  }
}

void highlight_file(Ui& ui, int code) {
  const Rect r = plain_band(code);
  ui.scr().invert_rect(r.x1, r.y1, r.x2, r.y2);
}

void higlight_current_file(Ui& ui, int code) { highlight_file(ui, code); }

int get_file_pick(Ui& ui, int last, bool pgup, bool pgdn, int start) {
  last = std::min(last, kPageFiles - 1);
  const int blue = kColours.blue;
  // The order has to stay QUIT, PGUP, PGDN, because plain_code and plain_pos turn an item's
  // position here into its pick code.
  std::vector<FooterItem> footer = {page_grid::target("", 144, 134, 186, 134, 186, 462, kQuitCode, blue),
                                    page_grid::target("", 415, 405, 457, 405, 457, 462, kPgUpCode, blue),
                                    page_grid::target("", 511, 501, 553, 501, 543, 462, kPgDnCode, blue)};
  footer[0].key = F1;
  footer[1].key = tk::kPgUp;
  footer[1].offered = pgup;
  footer[2].key = tk::kPgDn;
  footer[2].offered = pgdn;
  ListHooks hooks;
  // Arrow moves are worked out on pick codes and translated back to list places. The limits are
  // captured by value, so the hook doesn't depend on this function's variables.
  hooks.navigate = [last, pgup, pgdn](const PagedList&, ListPos from, int scan) -> std::optional<ListPos> {
    return plain_pos(plain_move(plain_code(from), last, pgup, pgdn, scan));
  };
  // The column positions 10 and 329 and the width 299 are the ones plain_band uses, so they must
  // change together. The list takes a count, hence last + 1.
  PagedList list(ui, page_grid::layout(20, kPageFiles, 0, 319, 10, 329, 299, -4, 12), footer, last + 1, hooks);
  list.open(plain_pos(start));
  return list.run();
}

std::optional<PickedFile> select_file(Ui& ui, const plat::files::Dir& dir, const std::string& pattern, int action,
                                      int kind) {
  const Listing files = list_files(dir, pattern);
  const int n = static_cast<int>(files.files.size());
  if (n == 0) {
    no_existing_files_message(ui);
    return std::nullopt;
  }
  int first = 0;
  while (true) {
    // Redrawing clears rows 20-479, which also removes the PGUP and PGDN labels of the page
    // before; they are written again below where they apply.
    const int last = draw_existing_file_page(ui, files, action, first, kind);
    // With 95 files the pages start at 0, 40 and 80, and PGDN is missing on the last since 120 <
    // 95 fails. Exactly 40 files make a single page.
    const bool pgup = first > 0, pgdn = first + kPageFiles < n;
    if (pgup) ui.scr().text(415, page_grid::kFooterY, kColours.blue, "PGUP");
    if (pgdn) ui.scr().text(511, page_grid::kFooterY, kColours.blue, "PGDN");
    const int code = get_file_pick(ui, last, pgup, pgdn);
    if (code == kQuitCode) return std::nullopt;
    if (code == kPgUpCode) {
      first = std::max(0, first - kPageFiles);
    } else if (code == kPgDnCode) {
      first += kPageFiles;
    } else {
      // The code counts from the top of the page: entry 3 of the page starting at 40 is file 43 of
      // the listing.
      return PickedFile{first + code, files.files[first + code].name};
    }
  }
}

int draw_existing_map_file_page(Ui& ui, const Listing& files, int kind, int start) {
  auto& s = ui.scr();
  erase_mouse_cursor(ui);
  page_grid::pattern_page(ui, kColours,
                          kind == kLinkMaps ? "SELECT THE MAP FILE TO USE IN THE COPIED GAME, OR QUIT"
                                            : "SELECT THE SYMBOL SET TO USE IN THE COPIED MAP, OR QUIT");
  // Files after the 41st are not drawn. The 41st, k = 40, stands alone in the left column of row
  // 20.
  const int n = std::clamp(static_cast<int>(files.files.size()) - start, 0, kLinkFiles);
  for (int k = 0; k < n; ++k) {
    const int x = column_base(k) + 60, y = row_y(k);
    const auto b = head_of(files, start + k);
    framed_cell(s, {x - 49, y - 4, x + 248, y + 11});
    s.text(x, y, kColours.black, entry_date(files.files[start + k].mtime));
    s.text(x + 80, y, kColours.blue, kind == kLinkMaps ? map_title(b) : set_title(b));
  }
  s.text(144, page_grid::kFooterY, kColours.black, "QUIT");
  draw_mouse_cursor(ui);
  return n - 1;
}

Rect link_band(int code) {
  if (code == -2) return {104, 463, 216, 475};
  if (code == -1) return {424, 463, 536, 475};
  // Entry 3 is in the right column of row 1: x = 328, y = 20, giving {328, 41, 629, 58}.
  const int x = code % 2 == 0 ? 9 : 328, y = 20 * (code / 2);
  return {x, y + 21, x + 301, y + 38};
}

int get_file_selection(Ui& ui, int last, int start) {
  // 9, 328 and 301 match the columns and width in link_band; change them together.
  return page_grid::run_link_page(ui, last, start, page_grid::layout(21, kLinkFiles, 0, 319, 9, 328, 301, -5, 12),
                                  false, kColours.black);
}

std::optional<PickedFile> select_linked_file(Ui& ui, const plat::files::Dir& game_dir, int kind) {
  const Listing files = list_two_letter_files(game_dir, kind == kLinkMaps ? ".MAP" : ".SET");
  if (files.files.empty()) {
    no_existing_files_message(ui);
    return std::nullopt;
  }
  const int last = draw_existing_map_file_page(ui, files, kind);
  const int code = get_file_selection(ui, last, 0);
  // The page was drawn from file 0, so a code that isn't negative indexes the listing directly.
  if (code < 0) return std::nullopt;
  return PickedFile{code, files.files[code].name};
}

void no_existing_files_message(Ui& ui) {
  auto& s = ui.scr();
  flush_keys(ui);
  erase_mouse_cursor(ui);
  // The box is cleared to the page's grey afterwards, not put back.
  const Panel box{.box = {203, 100, 435, 195},
                  .style = {.fill = kColours.white, .frame = 4},
                  .restore = false,
                  .title = PanelText{"FILE NOT FOUND!", 110, -1, 259},
                  .lines = {{"NO FILES OF THE PROPER", 130, 7, 231},
                            {"TYPE WERE FOUND IN THE", 145, 7, 231},
                            {"SELECTED DIRECTORY.", 160, 7, 231},
                            {"HIT ANY KEY TO CONTINUE.", 180, 1, 223}}};
  box.draw(s);
  draw_mouse_cursor(ui);
  wait_key_or_click(ui);
  erase_mouse_cursor(ui);
  s.bar(203, 100, 435, 195, 0);
}

}  // namespace tk::file_pick
