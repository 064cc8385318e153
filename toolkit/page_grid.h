#pragma once
// What the three file picker pages share: two columns of entries, row by row from y 26 with 20 pixels
// between rows, the pointer's column areas, the footer row at y 465, and waiting for a key or a click.
#include <string>
#include <vector>

#include "toolkit/paged_list.h"
#include "toolkit/palette.h"

namespace tk::page_grid {

constexpr int kRowY0 = 26, kRowDy = 20, kFooterY = 465;

// rows x 2 entries (capped at per_page), text bases left and right, bands band_width wide from band_left
// and band_right, rows from the text y + dy1 to + dy2.
ListLayout layout(int rows, int per_page, int left_x, int right_x, int band_left, int band_right, int band_width,
                  int dy1, int dy2);
// A footer target: its label at (x, 465), band rows y1-475, pointer from y 463 to the screen's foot.
FooterItem target(const std::string& label, int x, int band_x1, int band_x2, int ptr_x1, int ptr_x2, int band_y1,
                  int code, int colour);
// Draws rows 0-17 white with the request in blue at row 5, centred, and the bar's two lines below it.
void title_line(Ui& ui, const ColourSlots& c, const std::string& request);
// The title line over rows 20-479 filled with the close-dot pattern in colour 1 (the linked-file page and
// symforge's set page).
void pattern_page(Ui& ui, const ColourSlots& c, const std::string& request);
// The picking loop of the linked-file page and of symforge's set page: entries 0 ... last, QUIT -2 and,
// with add_new, ADD NEW SET -1, moved between by their own arrow rules.
int run_link_page(Ui& ui, int last, int start, const ListLayout& layout, bool add_new, int label_colour);
// Where an arrow key moves the cursor of those pages, by pick codes.
int link_move(int code, int last, bool add_new, int scan);

}  // namespace tk::page_grid
