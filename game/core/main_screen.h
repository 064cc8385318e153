#pragma once
// The main screen's fixed pieces: the command bar and its items, the status frame, the arrow pad and
// the drop-down panels hanging from the bar.
#include "game/core/game.h"
#include "toolkit/panel.h"

namespace zano {

// The x range of each command item's highlight box (rows 2-13), items 1-8.
struct ItemBox {
  int x1, x2;
};
ItemBox item_box(int item);
// The command item under x for a pointer in the command bar.
int item_at_x(int x);
// The command letter of items 1-8 ("UCMFGOZD"); 0 for any other item.
char item_letter(int item);
// The name of items 1-8 as the bar shows it ("MOVE UNITS"); "" for any other item.
const char* item_name(int item);
// The item of a command letter, 0 when the letter is no command.
int letter_item(char letter);

void draw_command_bar(Game& g);
void highlight_item(Game& g, int item);
void draw_arrow_pad(Game& g);

// Everything below the map view that the command loop draws at its start: the two magenta lines under
// the view, the units panel with its bottom lines, and the arrow pad.
void draw_status_frame(Game& g);
// Clears the units panel to the cleared-screen colour, as the hex cursor does when it ends.
void clear_units_panel(Game& g);
// A drop-down panel hanging from the command bar: the box, and a tab up to the bar over tab_x1..tab_x2.
void draw_drop_down_panel(Game& g, int x1, int y1, int x2, int y2, int tab_x1, int tab_x2);
// A drop-down hanging from command item bar_item as a panel: the box with its tab, blue labels centred
// in it, the game's menu form; the caller adds the items and the rows.
tk::Panel drop_down(Game& g, int bar_item, const tk::Rect& box);

// The arrow pad's boxes as mouse_pick names them (-2 ... -8), and their screen rectangles.
struct PadBox {
  int pick, x1, y1, x2, y2;
};
// The rectangle for a pad pick (-2 ... -6, -8) or the bar's right end (-7); false for any other value.
bool pad_box_rect(int pick, PadBox& out);

}  // namespace zano
