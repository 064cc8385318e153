#pragma once
// The paged list every chooser of the suite runs on: a page of entries in one or two columns, a row of
// footer items (DONE, PGUP, PGDN, NEW, ...), a cursor shown as an inverted band, the pointer highlighting
// what it moves over, and paging with PgUp/PgDn/Home/End.
//
// The caller describes where things are (ListLayout, FooterItem) and draws the entries (ListHooks);
// the list runs the keys, the pointer, the highlight and the paging. run() returns the chosen entry's
// index in the whole list (0 ...) or the chosen footer item's code (negative by convention: -1 DONE,
// -2 NEW). It can be called again to go on choosing from where the cursor is (lists that stay open).
//
// Keys: Enter (or a click) chooses what the cursor is on. A footer item's key (F1, F2, ...) chooses it
// at once. PgUp/PgDn turn the page, Home goes to the first page, End to the last entry; a PGUP/PGDN/MORE
// footer item chosen turns the page too. The arrows move the cursor (ListNav or a navigate hook).
// Other keys are ignored, Esc too unless esc_code is set.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/rect.h"
#include "toolkit/ui.h"

namespace tk {

// Scan codes of the paging keys (they arrive after a 0 byte).
constexpr int kPgUp = 73, kPgDn = 81, kHome = 71, kEnd = 79;

// The cursor: an entry of the whole list (index) or a footer item (its position in the footer).
struct ListPos {
  bool footer = false;
  int i = 0;
  constexpr bool operator==(const ListPos&) const = default;
  static constexpr ListPos entry(int index) { return {false, index}; }
  static constexpr ListPos item(int n) { return {true, n}; }
};

enum class FooterRole {
  Choice,    // run() returns its code
  PrevPage,  // shown when a page comes before this one; turns back a page
  NextPage,  // shown when entries follow this page; turns on a page
  More,      // shown when the list has more than one page; turns on a page, from the last to the first
};

struct FooterItem {
  std::string label{};  // "" when the caller draws it
  int x = 0, y = 0;    // where the label is written
  int colour = 10;
  Rect band{};         // inverted while the cursor is on it
  Rect pointer{};      // where the pointer highlights it
  int code = -1;       // returned when a Choice item is chosen
  FooterRole role = FooterRole::Choice;
  int key = 0;         // scan code of an extended key that chooses it at once (F1 59, F2 60); 0 none
  bool offered = true; // a Choice item can be left out (ADD NEW only in one mode, say)
};

struct ListColumn {
  int text_x = 0;              // x handed to draw_entry
  int band_x1 = 0, band_x2 = 0;  // the highlight band across the column
  int ptr_x1 = 0, ptr_x2 = -1;   // where the pointer highlights a row of this column
};

enum class ListNav {
  // Up/Down step through the page's entries; Down from the last entry reaches the footer item
  // down_to, Up from the footer the last entry, Down from the footer the first, Up from the first entry
  // the footer. Left/Right jump between the columns (one column: as Up/Down) and step along the footer.
  Grid,
  // Entries and shown footer items in one ring, as in a menu: Down/Right next, Up/Left previous, wrapping.
  Ring,
};

struct ListLayout {
  int rows = 10;                    // rows per column on a page
  std::vector<ListColumn> columns{};  // one or two
  int per_page = 0;                 // entries on a full page; 0: rows x columns
  bool row_major = false;           // entry k of a page in row k / columns (else in column k / rows)
  int row_y0 = 0, row_dy = 20;      // text y of row r: row_y0 + r * row_dy
  int band_dy1 = -2, band_dy2 = 9;  // the band's rows, from the text y
  // The pointer is over row (y - ptr_origin) div row_dy while y lies in ptr_y1 ... ptr_y2.
  int ptr_origin = 0, ptr_y1 = 0, ptr_y2 = -1;
  ListNav nav = ListNav::Grid;
  int down_to = 0;                  // footer item Down reaches from the last entry (the first shown if hidden)
  bool back_to_last_row = false;    // turning back a page puts the cursor on its last row (force pools)
  std::optional<int> esc_code{};    // Esc returns this code (else Esc is ignored)
};

class PagedList;

struct ListHooks {
  // Draws entry `index` of the whole list at its text position. Must draw over what was there (the
  // list redraws single entries with redraw_entry).
  std::function<void(int index, int x, int y)> draw_entry{};
  // Called before a page is drawn: clears the entries' area and the footer (typically redraws the box)
  // and may set the footer items' places for this page.
  std::function<void(PagedList&)> draw_page{};
  // The cursor came onto entry `index` (-1: onto a footer item).
  std::function<void(int index)> on_current{};
  // Called on every pass of the input loop (the autosave check).
  std::function<void()> each_pass{};
  // Replaces the arrow keys' moves (scan code Up 72, Down 80, Left 75, Right 77); nothing: no move.
  std::function<std::optional<ListPos>(const PagedList&, ListPos from, int scan)> navigate{};
};

class PagedList {
 public:
  PagedList(Ui& ui, ListLayout layout, std::vector<FooterItem> footer, int count, ListHooks hooks);

  int count() const { return count_; }
  int per_page() const { return per_page_; }
  int first() const { return first_; }                 // first entry of the page shown
  int on_page() const;                                 // entries on the page shown
  bool has_prev() const { return first_ > 0; }
  bool has_next() const { return first_ + per_page_ < count_; }
  bool shown(int item) const;                          // footer item shown on this page
  ListPos cursor() const { return cur_; }
  std::vector<FooterItem>& footer() { return footer_; }
  const std::vector<FooterItem>& footer() const { return footer_; }
  const ListLayout& layout() const { return layout_; }

  // Text position and band of entry `index` (on whatever page), of a footer item.
  void entry_place(int index, int& x, int& y) const;
  Rect band(ListPos p) const;
  // What the pointer at (x, y) is over on this page, if anything.
  std::optional<ListPos> under_pointer(int x, int y) const;

  // Shows the page that holds `at` with the cursor on it (an entry beyond the list: the first shown
  // footer item).
  void open(ListPos at);
  // Moves the cursor, turning to the entry's page when it is on another one.
  void move_to(ListPos p);
  // The list grew or shrank: the page is drawn again, the cursor kept where it still can be.
  void set_count(int n);
  // Draws one entry again (after the caller changed it), the band kept.
  void redraw_entry(int index);
  // Until something is chosen: an entry's index or a footer item's code.
  int run();

 private:
  Ui& ui_;
  ListLayout layout_;
  std::vector<FooterItem> footer_;
  int count_ = 0;
  ListHooks hooks_;
  int per_page_ = 1;
  int first_ = 0;
  ListPos cur_{};
  bool drawn_ = false;
  bool lit_ = false;
  bool running_ = false;  // run() is showing the pointer

  int slot_of(int index) const { return index - first_; }
  ListPos first_shown_item() const;
  ListPos fix(ListPos p) const;
  void draw_page();
  void toggle_band();
  void light(ListPos p);
  void turn_to(int first, ListPos p);
  std::optional<ListPos> arrow(ListPos from, int scan) const;
  std::optional<ListPos> grid_move(ListPos from, int scan) const;
  std::optional<ListPos> ring_move(ListPos from, int scan) const;
  // A footer item was chosen: its code, or nothing when it turned the page.
  std::optional<int> choose_item(int item);
  bool page_key(int scan);
};

}  // namespace tk
