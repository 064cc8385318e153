#include "toolkit/panel.h"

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

void Panel::draw(plat::Screen& s) const {
  draw_box(s, box, style);
  if (decorate) decorate(s);
  if (title) s.text(text_x(*title), title->y, title->colour >= 0 ? title->colour : style.frame, title->text);
  for (const PanelText& t : lines) s.text(text_x(t), t.y, t.colour >= 0 ? t.colour : item_colour, t.text);
  for (size_t i = 0; i < items.size(); ++i) {
    const PanelItem& item = items[i];
    const int x = label_x_of(item);
    const int y = item_y(static_cast<int>(i) + 1);
    const int colour = item.colour >= 0 ? item.colour : item.enabled ? item_colour : dim_colour;
    s.text(x, y, colour, item.label);
    if (!item.accent.empty())
      s.text(x + 8 * item.accent_at, y, item.accent_colour >= 0 ? item.accent_colour : colour, item.accent);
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
