#include "toolkit/panel.h"

#include <algorithm>

namespace tk {

namespace {

int centred_on(int centre, const std::string& text) { return centre - 4 * static_cast<int>(text.size()); }

}  // namespace

int Panel::text_x(const PanelText& t) const {
  if (t.x) return *t.x;
  return centred_on(centre_x ? *centre_x : (box.x1 + box.x2) / 2, t.text);
}

int Panel::label_x_of(const PanelItem& item) const {
  if (item.x) return *item.x;
  if (label_x) return *label_x;
  return centred_on(centre_x ? *centre_x : (box.x1 + box.x2) / 2, item.label);
}

int Panel::value_of(int number) const {
  if (number < 1 || number > static_cast<int>(items.size())) return number;
  const PanelItem& item = items[static_cast<size_t>(number - 1)];
  return item.value ? *item.value : number;
}

Panel Panel::moved(int dx, int dy) const {
  Panel p = *this;
  auto shift = [](std::optional<int>& v, int d) {
    if (v) *v += d;
  };
  auto shift_text = [&](PanelText& t) {
    t.y += dy;
    shift(t.x, dx);
  };
  p.box = box.moved(dx, dy);
  if (p.saved) p.saved = saved->moved(dx, dy);
  if (p.title) shift_text(*p.title);
  for (PanelText& t : p.lines) shift_text(t);
  for (PanelItem& item : p.items) shift(item.x, dx);
  p.first_y += dy;
  shift(p.label_x, dx);
  shift(p.centre_x, dx);
  shift(p.menu_x, dx);
  return p;
}

void Panel::draw(plat::Screen& s) const {
  draw_box(s, box, style);
  if (decorate) decorate(s, box);
  // Top to bottom: the title, then the lines and the labels by their rows (a line before a label on
  // the same row).
  struct Piece {
    int y, order;
    const PanelText* text;
    const PanelItem* item;
  };
  std::vector<Piece> pieces;
  if (title) pieces.push_back({title->y, 0, &*title, nullptr});
  for (const PanelText& t : lines) pieces.push_back({t.y, 1, &t, nullptr});
  for (size_t i = 0; i < items.size(); ++i)
    pieces.push_back({item_y(static_cast<int>(i) + 1), 2, nullptr, &items[i]});
  if (!lines_in_order)
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
      return a.order == 0 ? b.order != 0 : b.order == 0 ? false : a.y < b.y || (a.y == b.y && a.order < b.order);
    });
  for (const Piece& piece : pieces) {
    if (piece.text) {
      const PanelText& t = *piece.text;
      const int fallback = piece.order == 0 ? style.frame : item_colour;
      s.text(text_x(t), t.y, t.colour >= 0 ? t.colour : fallback, t.text);
      continue;
    }
    const PanelItem& item = *piece.item;
    const int x = label_x_of(item);
    const int colour = item.colour >= 0 ? item.colour : item.enabled ? item_colour : dim_colour;
    s.text(x, piece.y, colour, item.label);
    if (!item.accent.empty())
      s.text(x + 8 * item.accent_at, piece.y, item.accent_colour >= 0 ? item.accent_colour : colour, item.accent);
  }
}

int Panel::run(Ui& ui) const {
  ShownPanel shown(ui, *this);
  return shown.choose();
}

ShownPanel::ShownPanel(Ui& ui, const Panel& panel) : ui_(ui), panel_(panel) {
  if (panel.restore) under_.emplace(ui.scr(), panel.covered());
  panel.draw(ui.scr());
}

int ShownPanel::choose(int current) {
  const Panel& p = panel_;
  const int picks = static_cast<int>(p.items.size());
  const int x = p.menu_x ? *p.menu_x : p.box.x1;
  const int width = p.menu_width ? *p.menu_width : p.box.x2 - p.box.x1;
  while (true) {
    const int n = generic_menu_block(ui_, x, p.box.y1, width, p.first_y, picks, current, p.step, p.form);
    if (n >= 1 && n <= picks && !p.items[static_cast<size_t>(n - 1)].enabled) {
      // A dimmed item is not a choice: its highlight comes off and the menu goes on from it.
      highlight_generic_pick(ui_, n, x, width, p.first_y, p.step);
      current = n;
      continue;
    }
    chosen_ = n >= 1 && n <= picks ? n : 0;
    return chosen_ ? p.value_of(n) : n;
  }
}

void ShownPanel::close() {
  if (under_) under_->restore();
}

}  // namespace tk
