#pragma once
// A question or choice box described once: the box, its texts and its items, where each label goes, the
// first row and the step. run() draws it, runs the menu on the same rows, puts back what it covered and
// returns the chosen item's value, so a screen never states a coordinate twice.
//
//   const tk::Panel yes_no{.box = {240, 90, 436, 150},
//                          .style = {.fill = c.white, .frame = c.magenta},
//                          .title = tk::PanelText{"SET UP ANOTHER ATTACK?", 100, -1, 250},
//                          .items = {{.label = "YES"}, {.label = "NO-DONE"}},
//                          .first_y = 120, .step = 15, .item_colour = c.blue, .centre_x = 342};
//   if (yes_no.run(ui) == 1) ...
//
// Labels go at the item's own x, else at the panel's label_x, else centred on centre_x (the box's middle,
// (x1 + x2) / 2, unless given): x = centre - 4 x characters, as the 8-pixel font centres.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/box.h"
#include "toolkit/menu.h"
#include "toolkit/rect.h"
#include "toolkit/saved_area.h"
#include "toolkit/ui.h"

namespace tk {

// A line of text that is not a choice: the title, an explanation.
struct PanelText {
  std::string text;
  int y = 0;
  int colour = -1;          // -1: the title in the frame colour, other lines in the item colour
  std::optional<int> x{};   // else centred like the labels
};

struct PanelItem {
  std::string label;
  std::optional<int> value{};  // what run() returns for it; its number (1 ...) when not given
  int colour = -1;             // -1: the panel's item colour (or dim colour when dimmed)
  std::optional<int> x{};      // where the label goes, when the panel's rule does not place it
  bool enabled = true;         // a dimmed item is drawn in the dim colour and choosing it does nothing
  // A part of the label written over it again in another colour, from character accent_at (the key word).
  std::string accent{};
  int accent_at = 0;
  int accent_colour = -1;
};

struct Panel {
  Rect box{};
  BoxStyle style{};
  std::optional<Rect> saved{};  // the area put back, when the panel draws outside its box (a shadow, a tab)
  bool restore = true;          // false: the box stays for a screen that is drawn anew after it
  // Drawn after the box and before the texts, given the box (a shadow or a field drawn from the box's
  // corners moves with it).
  std::function<void(plat::Screen&, const Rect& box)> decorate{};
  std::optional<PanelText> title{};
  std::vector<PanelText> lines{};
  // The lines drawn in the order given, all before the labels, rather than row by row (a box that writes
  // a column of labels, then the values beside them).
  bool lines_in_order = false;
  std::vector<PanelItem> items{};
  int first_y = 0;  // text row of item 1
  int step = 20;    // rows between items
  int item_colour = 10;
  int dim_colour = 8;
  std::optional<int> label_x{};   // every label at this x unless its item says otherwise
  std::optional<int> centre_x{};  // labels and texts without an x centred on this
  // The menu band's x and width as the menu routine takes them; the box's x1 and x2 - x1 when not given.
  std::optional<int> menu_x{}, menu_width{};
  int current = 1;  // the item highlighted first
  MenuForm form{};  // flush first, Esc, the pass hook

  // Draws the box, the decoration, then the title, and the lines and labels top to bottom (nothing saved).
  // With lines_in_order: the title, the lines as listed, then the labels.
  void draw(plat::Screen& s) const;
  // Draws it, lets the user choose, restores the screen (unless restore is false). The chosen item's
  // value, or -27 for Esc when the form lets Esc leave.
  int run(Ui& ui) const;

  // The same panel dx pixels to the right and dy down: a box described once, shown where the caller puts it.
  Panel moved(int dx, int dy) const;

  int text_x(const PanelText& t) const;
  int label_x_of(const PanelItem& item) const;
  int item_y(int number) const { return first_y + (number - 1) * step; }
  int value_of(int number) const;
  Rect covered() const { return saved ? *saved : Box::covered(box, style); }
};

// A panel on the screen for longer than one choice: shown and saved by the constructor, put back by the
// destructor (or close()); choose() runs the menu on it as often as the screen needs.
class ShownPanel {
 public:
  ShownPanel(Ui& ui, const Panel& panel);
  ShownPanel(const ShownPanel&) = delete;
  ShownPanel& operator=(const ShownPanel&) = delete;

  // The chosen item's value (or -27 for Esc when the form allows it). The highlight stays on the item.
  int choose() { return choose(panel_.current); }
  int choose(int current);
  // The number (1 ...) of the item chosen last, 0 before the first choice or after Esc.
  int chosen() const { return chosen_; }
  void close();

 private:
  Ui& ui_;
  Panel panel_;
  std::optional<SavedArea> under_;
  int chosen_ = 0;
};

}  // namespace tk
