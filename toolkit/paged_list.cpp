/*
 * Keeps a cursor on a page of entries and footer items and moves it by keys, clicks and pointer
 * motion until something is chosen. run() sends each input to choose_item(), page_key() or
 * arrow(); cursor changes end in light(), which moves the inverted band, and page changes go
 * through draw_page() first. first_ stays a multiple of per_page_, so an entry's slot is its index
 * modulo per_page_. drawn_, lit_ and running_ record whether the page, the band and the pointer
 * are on the screen.
 */
#include "toolkit/paged_list.h"

#include <algorithm>

#include "toolkit/mouse.h"

namespace tk {

namespace {

constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

// Rounds down for negative a as well, with b above 0. One pixel above the origin, -1 over 20 gives
// row -1, where plain division would give row 0 and light the first entry.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Hides the pointer while the screen changes under it, when the list is the one showing it.
struct PointerHidden {
  Ui& ui;
  // False outside run(), where the destructor would otherwise show a pointer that the list had not
  // put up.
  bool active;
  PointerHidden(Ui& u, bool a) : ui(u), active(a) {
    if (active) erase_mouse_cursor(ui);
  }
  ~PointerHidden() {
    if (active) draw_mouse_cursor(ui);
  }
};

}  // namespace

PagedList::PagedList(Ui& ui, ListLayout layout, std::vector<FooterItem> footer, int count, ListHooks hooks)
    : ui_(ui), layout_(std::move(layout)), footer_(std::move(footer)), count_(std::max(count, 0)),
      hooks_(std::move(hooks)) {
  // These minimums keep per_page_, the column count and row_dy at 1 or more, because the methods
  // below divide by them.
  if (layout_.columns.empty()) layout_.columns.push_back({});
  if (layout_.rows < 1) layout_.rows = 1;
  if (layout_.row_dy < 1) layout_.row_dy = 1;
  const int slots = layout_.rows * static_cast<int>(layout_.columns.size());
  // With 10 rows and 2 columns there are 20 slots: per_page 15 gives 15, while 0 or 30 gives 20.
  per_page_ = layout_.per_page > 0 ? std::min(layout_.per_page, slots) : slots;
}

int PagedList::on_page() const { return std::clamp(count_ - first_, 0, per_page_); }

bool PagedList::shown(int item) const {
  if (item < 0 || item >= static_cast<int>(footer_.size())) return false;
  switch (footer_[item].role) {
    case FooterRole::Choice: return footer_[item].offered;
    case FooterRole::PrevPage: return has_prev();
    case FooterRole::NextPage: return has_next();
    case FooterRole::More: return count_ > per_page_;
  }
  return false;
}

void PagedList::entry_place(int index, int& x, int& y) const {
  // With 10 rows, 2 columns and 20 to a page, index 33 is slot 13: row 3 of the second column, or
  // row 6 of the second column when row_major is set.
  const int slot = index % per_page_;
  const int ncols = static_cast<int>(layout_.columns.size());
  const int r = layout_.row_major ? slot / ncols : slot % layout_.rows;
  const int c = layout_.row_major ? slot % ncols : slot / layout_.rows;
  x = layout_.columns[c].text_x;
  y = layout_.row_y0 + r * layout_.row_dy;
}

Rect PagedList::band(ListPos p) const {
  // An item number outside the footer gets a rectangle that ends before it begins, so there is
  // nothing to invert.
  if (p.footer) return p.i >= 0 && p.i < static_cast<int>(footer_.size()) ? footer_[p.i].band : Rect{0, 0, -1, -1};
  const int slot = p.i % per_page_;
  const int ncols = static_cast<int>(layout_.columns.size());
  const int c = layout_.row_major ? slot % ncols : slot / layout_.rows;
  int x = 0, y = 0;
  entry_place(p.i, x, y);
  return {layout_.columns[c].band_x1, y + layout_.band_dy1, layout_.columns[c].band_x2, y + layout_.band_dy2};
}

std::optional<ListPos> PagedList::under_pointer(int x, int y) const {
  const int ncols = static_cast<int>(layout_.columns.size());
  if (y >= layout_.ptr_y1 && y <= layout_.ptr_y2) {
    for (int c = 0; c < ncols; ++c) {
      const ListColumn& col = layout_.columns[c];
      if (x < col.ptr_x1 || x > col.ptr_x2) continue;
      const int r = floor_div(y - layout_.ptr_origin, layout_.row_dy);
      if (r < 0 || r >= layout_.rows) continue;
      // With rows from y 26, 20 apart, and two columns in row-major order, y 70 in the right
      // column is row 2, slot 5.
      const int slot = layout_.row_major ? r * ncols + c : c * layout_.rows + r;
      // Places without an entry on this page take nothing.
      if (slot < on_page()) return ListPos::entry(first_ + slot);
    }
  }
  for (int i = 0; i < static_cast<int>(footer_.size()); ++i)
    if (shown(i) && footer_[i].pointer.contains(x, y)) return ListPos::item(i);
  return std::nullopt;
}

ListPos PagedList::first_shown_item() const {
  if (shown(layout_.down_to)) return ListPos::item(layout_.down_to);
  for (int i = 0; i < static_cast<int>(footer_.size()); ++i)
    if (shown(i)) return ListPos::item(i);
  return ListPos::item(0);
}

// Replaces a place that cannot hold the cursor, such as an entry past the end or a hidden footer
// item. It does not check that an entry is on the current page; callers turn the page themselves.
ListPos PagedList::fix(ListPos p) const {
  if (!p.footer) return p.i >= 0 && p.i < count_ ? p : first_shown_item();
  return shown(p.i) ? p : first_shown_item();
}

// Inverting twice restores the screen, so each call that lights a band needs exactly one matching
// call with the same cur_ and the same rectangle.
void PagedList::toggle_band() {
  const Rect r = band(cur_);
  if (!r.empty()) ui_.scr().invert_rect(r.x1, r.y1, r.x2, r.y2);
}

void PagedList::draw_page() {
  PointerHidden hidden(ui_, running_);
  // The fresh page has no band yet. Were this left true, light() would invert the old place and
  // leave a second band behind.
  lit_ = false;
  if (hooks_.draw_page) hooks_.draw_page(*this);
  for (int i = first_; i < first_ + on_page(); ++i) {
    int x = 0, y = 0;
    entry_place(i, x, y);
    if (hooks_.draw_entry) hooks_.draw_entry(i, x, y);
  }
  for (int i = 0; i < static_cast<int>(footer_.size()); ++i)
    if (shown(i) && !footer_[i].label.empty())
      ui_.scr().text(footer_[i].x, footer_[i].y, footer_[i].colour, footer_[i].label);
  drawn_ = true;
}

void PagedList::light(ListPos p) {
  {
    PointerHidden hidden(ui_, running_);
    // The old band must go before cur_ changes, because toggle_band() finds its rectangle from
    // cur_.
    if (lit_) toggle_band();
    cur_ = p;
    toggle_band();
    lit_ = true;
    // The pointer is still hidden and cur_ already set here, so the hook can draw and ask for
    // cursor(). It is also called when a redraw lights the same place again.
    if (hooks_.on_current) hooks_.on_current(p.footer ? -1 : p.i);
  }
}

void PagedList::turn_to(int first, ListPos p) {
  // Any entry of the wanted page will do as first: with 20 to a page, 47 becomes 40.
  first_ = std::max(0, first - first % per_page_);
  draw_page();
  light(fix(p));
}

void PagedList::open(ListPos at) {
  at = fix(at);
  if (!at.footer) first_ = at.i - at.i % per_page_;
  draw_page();
  // Checked a second time because the draw_page hook can change the footer items, and the one
  // asked for may now be hidden.
  light(fix(at));
}

void PagedList::move_to(ListPos p) {
  p = fix(p);
  if (!drawn_) {
    open(p);
  } else if (!p.footer && (p.i < first_ || p.i >= first_ + on_page())) {
    turn_to(p.i, p);
  } else {
    light(p);
  }
}

void PagedList::set_count(int n) {
  count_ = std::max(n, 0);
  // With 20 to a page and first_ 40, a drop to 40 entries goes back to page start 20. A cursor
  // that stood on the lost page is then past the end, and fix() sends it to the footer.
  if (first_ >= count_ && count_ > 0) first_ = (count_ - 1) - (count_ - 1) % per_page_;
  if (count_ == 0) first_ = 0;
  if (!drawn_) return;
  draw_page();
  light(fix(cur_));
}

void PagedList::redraw_entry(int index) {
  if (!drawn_ || index < first_ || index >= first_ + on_page() || !hooks_.draw_entry) return;
  PointerHidden hidden(ui_, running_);
  const bool on_it = lit_ && cur_ == ListPos::entry(index);
  // The band comes off before the drawing and goes back on after it. Otherwise any part of the
  // band that the hook does not paint would end up the opposite way round from the rest.
  if (on_it) toggle_band();
  int x = 0, y = 0;
  entry_place(index, x, y);
  hooks_.draw_entry(index, x, y);
  if (on_it) toggle_band();
}

std::optional<ListPos> PagedList::grid_move(ListPos from, int scan) const {
  const int n = on_page();
  const int ncols = static_cast<int>(layout_.columns.size());
  if (!from.footer) {
    const int s = from.i - first_;
    if (ncols <= 1 && scan == kRight) scan = kDown;
    if (ncols <= 1 && scan == kLeft) scan = kUp;
    // Distance to the same row of the next column: in column order with 10 rows, Right from slot 3
    // goes to slot 13, or nowhere if the page has no such entry.
    const int across = layout_.row_major ? 1 : layout_.rows;
    switch (scan) {
      case kDown: return s + 1 < n ? ListPos::entry(from.i + 1) : first_shown_item();
      case kUp: return s > 0 ? ListPos::entry(from.i - 1) : first_shown_item();
      case kRight:
        if (s + across < n) return ListPos::entry(from.i + across);
        return std::nullopt;
      case kLeft:
        if (s - across >= 0) return ListPos::entry(from.i - across);
        return std::nullopt;
      default: return std::nullopt;
    }
  }
  const int items = static_cast<int>(footer_.size());
  switch (scan) {
    case kDown: return n > 0 ? std::optional(ListPos::entry(first_)) : std::nullopt;
    case kUp: return n > 0 ? std::optional(ListPos::entry(first_ + n - 1)) : std::nullopt;
    case kRight:
    case kLeft: {
      // Adding items - 1 steps back by one without going negative: with 4 items, Left from 1 tries
      // 0, 3 and 2 and takes the first one shown.
      const int step = scan == kRight ? 1 : items - 1;
      for (int k = 1, i = (from.i + step) % items; k < items; ++k, i = (i + step) % items)
        if (shown(i)) return ListPos::item(i);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<ListPos> PagedList::ring_move(ListPos from, int scan) const {
  std::vector<ListPos> ring;
  for (int i = first_; i < first_ + on_page(); ++i) ring.push_back(ListPos::entry(i));
  for (int i = 0; i < static_cast<int>(footer_.size()); ++i)
    if (shown(i)) ring.push_back(ListPos::item(i));
  const auto at = std::find(ring.begin(), ring.end(), from);
  // A cursor on something not shown has no neighbours, and a ring of one has nowhere to go.
  if (at == ring.end() || ring.size() < 2) return std::nullopt;
  const int n = static_cast<int>(ring.size());
  const int k = static_cast<int>(at - ring.begin());
  if (scan == kDown || scan == kRight) return ring[(k + 1) % n];
  // Adding n keeps the index from going negative: in a ring of 5, Up from 0 gives 4. The ring
  // holds this page only, so wrapping does not turn it.
  if (scan == kUp || scan == kLeft) return ring[(k + n - 1) % n];
  return std::nullopt;
}

std::optional<ListPos> PagedList::arrow(ListPos from, int scan) const {
  if (hooks_.navigate) return hooks_.navigate(*this, from, scan);
  return layout_.nav == ListNav::Ring ? ring_move(from, scan) : grid_move(from, scan);
}

std::optional<int> PagedList::choose_item(int item) {
  const FooterItem& f = footer_[item];
  switch (f.role) {
    case FooterRole::Choice: return f.code;
    case FooterRole::PrevPage: {
      const int back = std::max(0, first_ - per_page_);
      // From first_ 20 with 10 to a page, back is 10 and the cursor lands on entry 19 or 10. The
      // empty result keeps run() going.
      turn_to(back, ListPos::entry(layout_.back_to_last_row ? std::min(back + per_page_, count_) - 1 : back));
      return std::nullopt;
    }
    case FooterRole::NextPage: turn_to(first_ + per_page_, ListPos::entry(first_ + per_page_)); return std::nullopt;
    case FooterRole::More: {
      // 25 entries at 10 to a page go 0, 10, 20 and then 0 again, since 30 is past the end.
      const int next = first_ + per_page_ < count_ ? first_ + per_page_ : 0;
      turn_to(next, ListPos::entry(next));
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// True means the key was a paging key, even if there was no page to turn to, and the arrow rules
// must not see it.
bool PagedList::page_key(int scan) {
  if (count_ == 0) return false;
  // Counting from the last entry avoids an empty page: at 20 to a page, 40 entries give 20 and 41
  // give 40.
  const int last_page = (count_ - 1) - (count_ - 1) % per_page_;
  switch (scan) {
    case kPgUp:
      if (has_prev()) {
        const int back = first_ - per_page_;
        // No limits are needed: first_ is at least one page in, and a page with another after it
        // is full.
        turn_to(back, ListPos::entry(layout_.back_to_last_row ? back + per_page_ - 1 : back));
      }
      return true;
    case kPgDn:
      if (has_next()) turn_to(first_ + per_page_, ListPos::entry(first_ + per_page_));
      return true;
    case kHome:
      if (first_ != 0) turn_to(0, ListPos::entry(0));
      else light(ListPos::entry(0));
      return true;
    case kEnd:
      if (first_ != last_page) turn_to(last_page, ListPos::entry(count_ - 1));
      else light(ListPos::entry(count_ - 1));
      return true;
    default: return false;
  }
}

int PagedList::run() {
  if (!drawn_) open(cur_);
  // Set after open() and before the pointer appears, so that from here on drawing hides the
  // pointer first.
  running_ = true;
  draw_mouse_cursor(ui_);
  get_mouse_position(ui_);
  // Starting from the present position keeps a pointer already resting over an item from taking
  // the cursor at once.
  int last_px = ui_.out.cx, last_py = ui_.out.dx;
  std::optional<int> result;

  // What the cursor is on was chosen: an entry, a footer item's code, or a page turned.
  auto choose = [&] {
    if (!cur_.footer) result = cur_.i;
    else result = choose_item(cur_.i);
  };

  while (!result) {
    if (hooks_.each_pass) hooks_.each_pass();

    if (ui_.p.key_waiting()) {
      const int key = ui_.p.read_key();
      if (key == 13) {
        choose();
      } else if (key == 27 && layout_.esc_code) {
        result = *layout_.esc_code;
      } else if (key == 0) {
        // The scan code is read together with its zero; left for the next pass, 72 would look like
        // a typed H instead of Up.
        const int scan = ui_.p.read_key();
        bool done = false;
        for (int i = 0; i < static_cast<int>(footer_.size()) && !done; ++i) {
          // Footer keys come before paging and arrows. One match ends the search, as choosing it
          // may turn the page and change which items are shown.
          if (footer_[i].key == 0 || footer_[i].key != scan || !shown(i)) continue;
          done = true;
          result = choose_item(i);
        }
        // The answer from arrow() goes to light() without fix() or a page turn, so a navigate hook
        // must name a place on the current page.
        if (!done && !page_key(scan))
          if (const auto to = arrow(cur_, scan); to && *to != cur_) light(*to);
      }
      continue;
    }

    if (mouse_click(ui_, 'A') == 'Y') {
      // A press over an item chooses that item; elsewhere, what the cursor is on.
      if (const auto at = under_pointer(ui_.out.cx, ui_.out.dx); at && *at != cur_) light(*at);
      choose();
      continue;
    }

    // The pointer takes the cursor when it moves onto something, not while it rests there.
    get_mouse_position(ui_);
    // mouse_click() also writes cx and dx, even when it finds no press, so only the reading just
    // taken tells where the pointer is.
    const int px = ui_.out.cx, py = ui_.out.dx;
    if (px == last_px && py == last_py) continue;
    last_px = px;
    last_py = py;
    if (const auto at = under_pointer(px, py); at && *at != cur_) light(*at);
  }
  // The band and cur_ stay as they are, which lets another run() carry on from the same place.
  erase_mouse_cursor(ui_);
  running_ = false;
  return *result;
}

}  // namespace tk
