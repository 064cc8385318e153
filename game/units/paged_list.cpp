/*
 * Runs a list shown page by page, with a footer of choices under it, until an entry or a footer
 * item is chosen. Opening the list sets the page and the cursor and draws them; run then turns
 * keys, clicks and pointer movement into cursor moves or page changes and returns the choice. The
 * methods share the page's first entry, the cursor and whether it stands on the footer, and the
 * flag telling if it is lit. The cursor is an inverted band, so a second drawing at the same place
 * removes it.
 */
#include "game/units/paged_list.h"

#include <algorithm>

#include "game/core/game_files.h"
#include "toolkit/mouse.h"

namespace zano {

PagedList::PagedList(Game& g, PagedListStyle style, int count) : g_(g), s_(std::move(style)), count_(std::max(count, 0)) {}

// Paging items appear only when there is a page to go to. With 40 entries at 15 a page, the page
// from 15 shows both, while the page from 30 shows no PGDN because 30 + 15 is not below 40.
bool PagedList::shown(int id) const {
  bool listed = std::any_of(s_.footer.begin(), s_.footer.end(), [&](const FooterItem& f) { return f.id == id; });
  if (!listed) return false;
  if (id == kPgUp) return top_ > 0;
  if (id == kPgDn) return top_ + s_.per_page < count_;
  return true;
}

std::vector<int> PagedList::shown_footer() const {
  std::vector<int> v;
  for (const auto& f : s_.footer)
    if (shown(f.id)) v.push_back(f.id);
  return v;
}

int PagedList::slots_on_page() const { return std::clamp(count_ - top_, 0, s_.per_page); }

void PagedList::draw_cursor() {
  tk::Rect r{};
  if (on_footer_) {
    auto it = std::find_if(s_.footer.begin(), s_.footer.end(), [&](const FooterItem& f) { return f.id == cur_; });
    if (it == s_.footer.end()) return;
    r = s_.footer_band(it->id, it->x, static_cast<int>(it->label.size()));
  } else {
    r = s_.entry_band(cur_ - top_);
  }
  // The flag flips even for an empty band, so that showing and hiding stay paired.
  if (!r.empty()) g_.scr().invert_rect(r.x1, r.y1, r.x2, r.y2);
  lit_ = !lit_;
}

void PagedList::hide_cursor() {
  if (lit_) draw_cursor();
}

void PagedList::set_cursor(bool footer, int value) {
  tk::erase_mouse_cursor(g_.ui);
  // The old band is found from cur_ and on_footer_, so it must be cleared before they change. The
  // mouse cursor is off meanwhile, since inverting pixels under it would spoil what it puts back.
  hide_cursor();
  on_footer_ = footer;
  cur_ = value;
  draw_cursor();
  if (!footer && s_.on_cursor) s_.on_cursor(cur_);
  tk::draw_mouse_cursor(g_.ui);
}

void PagedList::redraw_page() {
  tk::erase_mouse_cursor(g_.ui);
  hide_cursor();
  const auto& a = s_.page_area;
  g_.scr().bar(a.x1, a.y1, a.x2, a.y2, s_.background);
  for (int k = 0; k < slots_on_page(); ++k) s_.draw_entry(top_ + k, k);
  for (const auto& f : s_.footer)
    if (shown(f.id)) g_.scr().text(f.x, s_.footer_y, g_.blue, f.label);
  // The cursor may stand on an item this page no longer shows.
  if (on_footer_ && !shown(cur_)) cur_ = kDone;
  if (!on_footer_ && (cur_ < top_ || cur_ >= top_ + slots_on_page())) {
    if (slots_on_page() > 0) {
      cur_ = top_;
    } else {
      on_footer_ = true;
      cur_ = shown_footer().empty() ? kDone : shown_footer().front();
    }
  }
  draw_cursor();
  if (!on_footer_ && s_.on_cursor) s_.on_cursor(cur_);
  tk::draw_mouse_cursor(g_.ui);
}

void PagedList::redraw_entry(int i) {
  if (i < top_ || i >= top_ + slots_on_page()) return;
  tk::erase_mouse_cursor(g_.ui);
  // A lit row is turned back to normal before drawing and inverted again after, so the new text
  // gets the cursor's colours and the flag stays true. Entries off the page are ignored.
  const bool relight = lit_ && !on_footer_ && cur_ == i;
  if (relight) draw_cursor();
  s_.draw_entry(i, i - top_);
  if (relight) draw_cursor();
  tk::draw_mouse_cursor(g_.ui);
}

void PagedList::open_at(int i) {
  // An index outside the list opens entry 0. Pages start at multiples of per_page, so entry 17 at
  // 15 a page gives top_ 15.
  if (i < 0 || i >= count_) i = 0;
  top_ = count_ > 0 ? (i / s_.per_page) * s_.per_page : 0;
  on_footer_ = count_ == 0;
  cur_ = count_ == 0 ? (shown_footer().empty() ? kDone : shown_footer().front()) : i;
  // The new list has no band on screen yet; a flag left set would make redraw_page invert one that
  // is not there.
  lit_ = false;
  redraw_page();
}

void PagedList::open_on_footer(int id) {
  top_ = 0;
  on_footer_ = true;
  cur_ = id;
  lit_ = false;
  redraw_page();
}

// An index past either end means DONE, so a caller can step beyond the last entry without
// checking. The page is redrawn only if the entry lies on another one.
void PagedList::move_to_entry(int i) {
  if (i < 0 || i >= count_) {
    set_cursor(true, kDone);
    return;
  }
  if (i < top_ || i >= top_ + s_.per_page) {
    top_ = (i / s_.per_page) * s_.per_page;
    cur_ = i;
    on_footer_ = false;
    redraw_page();
    return;
  }
  set_cursor(false, i);
}

void PagedList::page_to(int top, bool last_row) {
  // The limit is the start of the last page: 40 entries at 15 a page give 39 / 15 * 15 = 30, so 45
  // becomes 30 and -15 becomes 0.
  top_ = std::clamp(top, 0, std::max(count_ - 1, 0) / s_.per_page * s_.per_page);
  on_footer_ = false;
  cur_ = last_row ? top_ + slots_on_page() - 1 : top_;
  if (slots_on_page() == 0) {
    on_footer_ = true;
    cur_ = kDone;
  }
  redraw_page();
}

// Takes the scan code of an extended key. Only F1 and an available F2 set chose; the other keys
// just move the cursor or turn the page.
void PagedList::key(int scan, bool& chose) {
  const int page_end = top_ + slots_on_page();  // one past the page's last entry
  const auto foot = shown_footer();
  auto foot_pos = [&] { return static_cast<int>(std::find(foot.begin(), foot.end(), cur_) - foot.begin()); };
  auto to_footer = [&](int id) {
    if (!shown(id)) id = foot.empty() ? kDone : foot.front();
    set_cursor(true, id);
  };
  const bool two_columns = s_.per_page > s_.column_rows;
  switch (scan) {
    case 59: on_footer_ = true, cur_ = kDone, chose = true; return;  // F1
    case 60:  // F2
      if (s_.f2 != 0 && shown(s_.f2)) {
        tk::erase_mouse_cursor(g_.ui);
        hide_cursor();
        on_footer_ = true;
        cur_ = s_.f2;
        draw_cursor();
        chose = true;
      }
      return;
    case 73: if (shown(kPgUp)) page_to(top_ - s_.per_page, s_.pgup_to_last_row); return;
    case 81: if (shown(kPgDn)) page_to(top_ + s_.per_page, false); return;
    case 71: if (top_ > 0) page_to(0, false); return;  // Home
    case 79:  // End: the last page, the cursor on the last entry
      // End does nothing when the cursor is already on the last entry, which avoids a needless
      // redraw.
      if (count_ > 0 && (top_ + s_.per_page < count_ || on_footer_ || cur_ != count_ - 1)) {
        top_ = (count_ - 1) / s_.per_page * s_.per_page;
        on_footer_ = false;
        cur_ = count_ - 1;
        redraw_page();
      }
      return;
    case 80:  // Down
      if (on_footer_) {
        if (page_end > top_) set_cursor(false, top_);
      } else if (cur_ + 1 < page_end) {
        set_cursor(false, cur_ + 1);
      } else {
        to_footer(s_.down_from_last);
      }
      return;
    case 72:  // Up
      if (on_footer_) {
        if (page_end > top_) set_cursor(false, page_end - 1);
      } else if (cur_ > top_) {
        set_cursor(false, cur_ - 1);
      } else {
        // Up from the first entry goes to the same footer item as Down from the last, so both
        // directions pass through the footer.
        to_footer(s_.down_from_last);
      }
      return;
    case 77:  // Right
    case 75: {  // Left
      const int d = scan == 77 ? 1 : -1;
      if (on_footer_) {
        if (foot.empty()) return;
        const int n = static_cast<int>(foot.size());
        // Wraps at both ends: Left from position 0 of 4 gives (0 - 1 + 4) % 4 = 3. A cursor not
        // among the shown items counts as the last one.
        set_cursor(true, foot[(std::min(foot_pos(), n - 1) + d + n) % n]);
      } else if (two_columns) {
        // With 10 rows a column, Right from entry 3 goes to 13, but stays put if the page ends
        // before that. With a single column, Left and Right act as Up and Down.
        const int next = cur_ + d * s_.column_rows;
        if (next >= top_ && next < page_end) set_cursor(false, next);
      } else {
        key(d > 0 ? 80 : 72, chose);
      }
      return;
    }
    default: return;
  }
}

ListChoice PagedList::run() {
  auto& ui = g_.ui;
  tk::get_mouse_position(ui);
  int last_px = ui.out.cx, last_py = ui.out.dx;
  // The item under the pointer becomes the cursor.
  auto track = [&](int px, int py) {
    if (!s_.hit) return;
    // Hits of 0 and up are slots on the page, so top_ is added: slot 2 on the page from 15 is
    // entry 17. Negative hits are footer ids and count only while the item is shown.
    const int h = s_.hit(px, py);
    if (h == kNothing) return;
    if (h >= 0) {
      if (h < slots_on_page() && (on_footer_ || cur_ != top_ + h)) set_cursor(false, top_ + h);
    } else if (shown(h) && (!on_footer_ || cur_ != h)) {
      set_cursor(true, h);
    }
  };

  while (true) {
    bool chose = false;
    if (g_.p().key_waiting()) {
      const int k = g_.p().read_key();
      if (k == 13) {
        chose = true;
      } else if (k == 0) {
        // A zero from the first read announces an extended key, and the second read gives its scan
        // code.
        key(g_.p().read_key(), chose);
      }
    } else if (tk::mouse_click(ui, 'A') == 'Y') {
      tk::get_mouse_position(ui);
      // The pointer's item takes the cursor before the choice is made. A click that hits no item
      // chooses the one the cursor already stands on.
      track(ui.out.cx, ui.out.dx);
      chose = true;
    } else {
      if (g_.opt.autosave == 1) check_autosave(g_);
      // The pointer takes the cursor when it moves, not while it rests, so keys still work under it.
      tk::get_mouse_position(ui);
      if (ui.out.cx != last_px || ui.out.dx != last_py) {
        last_px = ui.out.cx;
        last_py = ui.out.dx;
        track(last_px, last_py);
      }
    }
    if (!chose) continue;
    // Choosing a paging item turns the page and keeps the loop going, so callers do not receive
    // those ids.
    if (on_footer_ && (cur_ == kPgUp || cur_ == kPgDn)) {
      if (cur_ == kPgUp) page_to(top_ - s_.per_page, s_.pgup_to_last_row);
      else page_to(top_ + s_.per_page, false);
      continue;
    }
    ListChoice c;
    c.entry = !on_footer_;
    if (c.entry) c.index = cur_;
    else c.id = cur_;
    return c;
  }
}

}  // namespace zano
