#include "toolkit/page_grid.h"

#include <algorithm>

#include "toolkit/mouse.h"

namespace tk::page_grid {

ListLayout layout(int rows, int per_page, int left_x, int right_x, int band_left, int band_right, int band_width,
                  int dy1, int dy2) {
  ListLayout l;
  l.rows = rows;
  l.per_page = per_page;
  // link_move() steps by 2 for Up and Down because of this order: entries 0 and 1 share the top
  // row, 2 and 3 the next.
  l.row_major = true;
  l.columns = {{.text_x = left_x, .band_x1 = band_left, .band_x2 = band_left + band_width, .ptr_x1 = 66, .ptr_x2 = 284},
               {.text_x = right_x, .band_x1 = band_right, .band_x2 = band_right + band_width, .ptr_x1 = 354,
                .ptr_x2 = 574}};
  l.row_y0 = kRowY0;
  l.row_dy = kRowDy;
  l.band_dy1 = dy1;
  l.band_dy2 = dy2;
  // Entry 2 x ((y - 26) div 20) (+1 on the right) for y 26-460.
  l.ptr_origin = kRowY0;
  l.ptr_y1 = kRowY0;
  l.ptr_y2 = 460;
  return l;
}

FooterItem target(const std::string& label, int x, int band_x1, int band_x2, int ptr_x1, int ptr_x2, int band_y1,
                  int code, int colour) {
  return FooterItem{.label = label,
                    .x = x,
                    .y = kFooterY,
                    .colour = colour,
                    .band = {band_x1, band_y1, band_x2, 475},
                    .pointer = {ptr_x1, 463, ptr_x2, 479},
                    .code = code};
}

void title_line(Ui& ui, const ColourSlots& c, const std::string& request) {
  auto& s = ui.scr();
  s.bar(0, 0, 639, 17, c.white);
  s.line(0, 18, 639, 18, c.black);
  s.line(0, 19, 639, 19, c.black);
  // Half of an 8-pixel character is 4, so 10 characters start at x 280. Beyond 80 characters the
  // result would be negative, and the text starts at the left edge instead.
  const int x = std::max(0, 320 - static_cast<int>(request.size()) * 4);
  s.text(x, 5, c.blue, request);
}

void pattern_page(Ui& ui, const ColourSlots& c, const std::string& request) {
  title_line(ui, c, request);
  ui.scr().bar(0, 20, 639, 479, 1, plat::FillStyle::CloseDot);
}

namespace {

constexpr int kQuit = -2, kAddNew = -1;

// Codes and list places: entries as they are, QUIT footer item 0, ADD NEW SET item 1.
int link_code(ListPos p) { return p.footer ? (p.i == 0 ? kQuit : kAddNew) : p.i; }
ListPos link_pos(int code) { return code >= 0 ? ListPos::entry(code) : ListPos::item(code == kQuit ? 0 : 1); }

}  // namespace

int link_move(int c, int last, bool add_new, int scan) {
  const int bottom = add_new ? kAddNew : kQuit;
  int to = c;
  switch (scan) {
    case DOWN: to = c < last - 1 ? c + 2 : bottom; break;
    case UP: to = c < 0 ? (last >= 0 ? last : bottom) : c >= 2 ? c - 2 : bottom; break;
    case RIGHT: to = c + 1 > last ? bottom : c + 1; break;
    case LEFT: to = c == kQuit ? (last >= 0 ? last : bottom) : c - 1; break;
    default: break;
  }
  // A page without ADD NEW SET takes QUIT wherever -1 comes out.
  if (to == kAddNew && !add_new) to = kQuit;
  return to;
}

int run_link_page(Ui& ui, int last, int start, const ListLayout& layout, bool add_new, int label_colour) {
  // Everything must fit on one page, since link_move() knows nothing of pages. The layout needs a
  // real per_page: 0 would leave no entries here.
  last = std::min(last, layout.per_page - 1);
  // The order must match link_code() and link_pos(): QUIT first, ADD NEW SET second.
  std::vector<FooterItem> footer = {target("", 144, 104, 216, 150, 248, 463, kQuit, label_colour),
                                    target("", 436, 424, 536, 425, 534, 463, kAddNew, label_colour)};
  footer[0].key = F1;
  footer[1].key = F2;
  footer[1].offered = add_new;
  ListHooks hooks;
  hooks.navigate = [last, add_new](const PagedList&, ListPos from, int scan) -> std::optional<ListPos> {
    return link_pos(link_move(link_code(from), last, add_new, scan));
  };
  PagedList list(ui, layout, footer, last + 1, hooks);
  if (start == kAddNew && !add_new) start = kQuit;
  if (start > last) start = last >= 0 ? 0 : kQuit;
  list.open(link_pos(start));
  return list.run();
}

}  // namespace tk::page_grid
