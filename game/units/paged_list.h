#pragma once
// One paged list for the class list, the list picker, the in-hex units list and the pool lists: a page
// of entries in one or two columns, footer items (DONE or QUIT, PGUP, PGDN, NEW or ALL), the cursor as
// an inverted band, keys, and the pointer areas.
#include <functional>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "toolkit/rect.h"

namespace zano {

enum FooterId { kDone = -1, kNew = -2, kPgUp = -3, kPgDn = -4, kAll = -5 };

struct FooterItem {
  int id;
  int x;
  std::string label;
};

struct PagedListStyle {
  int per_page = 15;
  int column_rows = 15;  // rows of one column (two columns when per_page is larger)
  int footer_y = 0;
  std::vector<FooterItem> footer;  // in screen order; PGUP/PGDN shown only when their move is possible
  int f2 = 0;                      // the footer id F2 chooses (kNew or kAll), 0 none
  int down_from_last = kDone;      // Down past the page's last entry lands here
  bool pgup_to_last_row = false;   // PGUP puts the cursor on the previous page's last row
  std::function<tk::Rect(int slot)> entry_band;
  std::function<tk::Rect(int id, int x, int len)> footer_band;  // the footer item's inverted band
  // What lies under the pointer: a slot (0 ...), a footer id (< 0), or kNothing.
  std::function<int(int px, int py)> hit;
  std::function<void(int index, int slot)> draw_entry;  // draws one entry (the list clears the page)
  std::function<void(int index)> on_cursor;             // the cursor came to an entry (preview, panel)
  tk::Rect page_area;  // cleared before a page is drawn (entries and footer)
  int background = 1;
};

constexpr int kNothing = -1000;

struct ListChoice {
  bool entry = false;
  int index = -1;  // the entry, when entry
  int id = 0;      // the footer item, when not
};

class PagedList {
 public:
  PagedList(Game& g, PagedListStyle style, int count);

  // Opens (or reopens) on the page holding entry i with the cursor on it; an index beyond the list opens on
  // its first entry (on the first footer item when it is empty).
  void open_at(int i);
  void open_on_footer(int id);
  // Runs until an entry or a footer item other than PGUP/PGDN is chosen. The highlight stays on it.
  ListChoice run();
  // The list changed: entry count, contents of one entry, or of the whole page.
  void set_count(int count) { count_ = count; }
  void redraw_entry(int i);
  void redraw_page();
  void move_to_entry(int i);  // the cursor (and page) to entry i, or to DONE past the end
  void hide_cursor();
  int count() const { return count_; }
  int top() const { return top_; }

 private:
  bool shown(int id) const;
  std::vector<int> shown_footer() const;
  int slots_on_page() const;
  void draw_cursor();
  void set_cursor(bool footer, int value);
  void page_to(int top, bool last_row);
  void key(int scan, bool& chose);
  Game& g_;
  PagedListStyle s_;
  int count_;
  int top_ = 0;
  bool on_footer_ = false;
  int cur_ = 0;  // entry index, or footer id when on_footer_
  bool lit_ = false;
};

}  // namespace zano
