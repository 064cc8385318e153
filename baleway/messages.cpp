// The file manager's message boxes and question: white boxes framed in magenta, red titles for errors,
// each waiting for a key or a click and putting back the screen under it.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "baleway/baleway.h"
#include "toolkit/panel.h"
#include "toolkit/shell.h"

namespace baleway {

namespace {

// Every message waits for a key or a click; a press counted before the box does not answer it, and the
// keys typed ahead of the answer go with it.
constexpr tk::WaitForm kAnyKeyOrClick{.drop_earlier_press = true, .flush_after = true};

void message(Baleway& b, const tk::Rect& r, std::vector<tk::PanelText> lines) {
  tk::message_box(b.ui, {.box = r, .style = {.fill = b.white, .frame = b.magenta}, .lines = std::move(lines)},
                  kAnyKeyOrClick);
}

// Centres text on x 320, or shows its end when it is wider than width characters.
std::string fitted(const std::string& s, size_t width) {
  return s.size() <= width ? s : "..." + s.substr(s.size() - (width - 3));
}
int centred(const std::string& s) { return 320 - static_cast<int>(s.size()) * 4; }

// NO comes first and is highlighted first: replacing or deleting takes a deliberate choice. Esc is NO.
bool no_or_yes(Baleway& b, tk::Panel p) {
  p.items = {{.label = "NO", .value = 0}, {.label = "YES", .value = 1}};
  p.item_colour = b.blue;
  p.form.esc_returns = true;
  return p.run(b.ui) == 1;
}

}  // namespace

void title_line(Baleway& b, const std::string& text) {
  b.scr().bar(0, 0, 639, 17, b.white);
  b.scr().text(centred(text), 5, b.blue, text);
}

namespace {

// The box of a copy that could not be made: the red title, three lines of why.
void copy_aborted_msg(Baleway& b, const char* title, int title_x, const std::array<const char*, 3>& why) {
  message(b, {175, 100, 464, 195},
          {{title, 110, b.red, title_x},
           {why[0], 130, b.black, 191},
           {why[1], 145, b.black, 191},
           {why[2], 160, b.black, 191},
           {"HIT ANY KEY TO CONTINUE.", 180, b.blue, 223}});
}

// The box of an error the user can go on from: the red title, what went wrong.
void error_msg(Baleway& b, const char* title, std::vector<tk::PanelText> lines) {
  lines.insert(lines.begin(), {title, 185, b.red, 275});
  lines.push_back({"HIT ANY KEY TO CONTINUE.", 240, b.blue, 223});
  message(b, {175, 175, 464, 255}, std::move(lines));
}

}  // namespace

void general_file_error_msg(Baleway& b) {
  copy_aborted_msg(b, "GENERAL FILE ERROR!", 247,
                   {"EITHER A FILE TO COPY IS MISSING", "OR DAMAGED, OR THE NEW FILE CAN", "NOT BE CREATED.  COPY ABORTED!"});
}

void path_error_msg(Baleway& b) {
  error_msg(b, "PATH ERROR!", {{"INVALID DIRECTORY PATH NAME.", 203, b.black, 207},
                               {"PLEASE REENTER, OR ESC TO EXIT.", 218, b.black, 195}});
}

void copying_completed_msg(Baleway& b) {
  message(b, {151, 189, 487, 218}, {{"COPY COMPLETE.  PLEASE HIT ANY KEY...", 200, b.blue, 171}});
}

void no_free_name_msg(Baleway& b) {
  copy_aborted_msg(b, "NO FREE FILE NAME!", 255,
                   {"ALL 676 NAMES AA TO ZZ OF THIS", "TYPE ARE TAKEN IN THE GAME", "DIRECTORY.  COPY ABORTED!"});
}

void delete_error_msg(Baleway& b) {
  error_msg(b, "FILE ERROR!", {{"THE FILE COULD NOT BE DELETED.", 210, b.black, 199}});
}

bool replace_question(Baleway& b) {
  return no_or_yes(b, {.box = {203, 100, 435, 170},
                       .style = {.fill = b.white, .frame = b.red},
                       .title = tk::PanelText{"FILE EXISTS.  REPLACE IT?", 110, -1, 219},
                       .first_y = 132,
                       .centre_x = 315});
}

bool delete_question(Baleway& b, const std::string& name, const std::string& title) {
  const std::string line = "DELETE " + fitted(name, 66) + "?";
  const int w = std::max(240, static_cast<int>(line.size()) * 8 + 32);
  const int x1 = 320 - w / 2;
  return no_or_yes(b, {.box = {x1, 100, x1 + w - 1, 185},
                       .style = {.fill = b.white, .frame = b.red},
                       .title = tk::PanelText{line, 110},
                       .lines = {{title, 125, b.black}},
                       .first_y = 147,
                       .centre_x = 320});
}

void copying_box(Baleway& b, const std::string& from, const std::string& to) {
  const std::string f = fitted(from, 54), t = fitted(to, 54);
  const tk::Panel box{.box = {99, 100, 540, 185},
                      .style = {.fill = b.white, .frame = b.magenta},
                      .lines = {{"COPYING", 110, b.black},
                                {f, 125, b.blue},
                                {"TO", 140, b.black},
                                {t, 155, b.blue},
                                {"PLEASE WAIT.", 170, b.black}},
                      .centre_x = 320};
  box.draw(b.scr());
}

}  // namespace baleway
