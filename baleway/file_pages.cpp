// The file picker pages of the file manager: the plain page of the files to copy or delete (40 a page,
// PGUP/PGDN), the linked-file page of the game directory's maps or sets, the no-files box and the
// random-hexagon backdrop.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>

#include "baleway/baleway.h"
#include "baleway/paths.h"
#include "platform/files.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace baleway {

namespace {

constexpr int kQuit = -1, kPgUp = -2, kPgDn = -3;  // plain page codes
constexpr int kLinkQuit = -2;                      // linked-file page
constexpr int kPerPage = 40;
constexpr int kLinkEntries = 41;

using Files = std::vector<plat::files::DirEntry>;

// What a page shows of a file: its first bytes only, however long it is (a large file on a stick is not
// read whole for one line). Regular files only, opened without waiting.
std::vector<uint8_t> head_of(const std::string& dir, const std::string& name) {
  std::vector<uint8_t> out;
  const int fd = ::open(join_path(dir, name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    out.resize(64);
    ssize_t n;
    do {
      n = ::read(fd, out.data(), out.size());
    } while (n < 0 && errno == EINTR);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  }
  ::close(fd);
  return out;
}

// Bytes from `from` up to one of the enders, at most 20, odd bytes as spaces.
std::string text_of(const std::vector<uint8_t>& b, size_t from, std::initializer_list<uint8_t> enders) {
  std::string out;
  for (size_t i = from; i < b.size() && out.size() < 20; ++i) {
    if (std::find(enders.begin(), enders.end(), b[i]) != enders.end()) break;
    out.push_back(b[i] >= 32 && b[i] <= 126 ? static_cast<char>(b[i]) : ' ');
  }
  return out;
}

std::string num(const char* fmt, int v) {
  std::array<char, 16> buf{};
  std::snprintf(buf.data(), buf.size(), fmt, v);
  return buf.data();
}

void draw_date(Baleway& b, int x, int y, int64_t mtime) {
  const std::time_t t = static_cast<std::time_t>(mtime);
  std::tm tm{};
  localtime_r(&t, &tm);
  plat::Screen& s = b.scr();
  s.text(x, y, b.slots.blue, num("%2i", tm.tm_mon + 1));
  s.text(x + 16, y, b.slots.blue, "/");
  s.text(x + 24, y, b.slots.blue, num("%2i", tm.tm_mday));
  s.text(x + 40, y, b.slots.blue, "/");
  s.text(x + 48, y, b.slots.blue, num("%2i", (tm.tm_year + 1900 - 1980 + 80) % 100));
}

const char* page_title(Operation op, Kind kind) {
  const bool del = op == Operation::remove;
  switch (kind) {
    case Kind::saved_game: return del ? "SELECT THE SAVED GAME TO DELETE, OR QUIT" : "SELECT THE SAVED GAME TO COPY, OR QUIT";
    case Kind::map: return del ? "SELECT THE MAP TO DELETE, OR QUIT" : "SELECT THE MAP TO COPY, OR QUIT";
    case Kind::symbol_set: return del ? "SELECT THE SYMBOL SET TO DELETE, OR QUIT" : "SELECT THE SYMBOL SET TO COPY, OR QUIT";
  }
  return "";
}

int row_y(int k) { return 20 * (k / 2) + 26; }

// ---- plain page ----

void draw_plain_entry(Baleway& b, const std::string& dir, const plat::files::DirEntry& f, int k, Kind kind) {
  plat::Screen& s = b.scr();
  const int y = row_y(k);
  const bool right = k % 2 == 1;
  const auto bytes = head_of(dir, f.name);
  switch (kind) {
    case Kind::saved_game: {
      const int x = right ? 379 : 60;
      draw_date(b, x, y, f.mtime);
      s.text(x + 80, y, b.slots.black, text_of(bytes, 0, {254}));
      // The turn: the base-200 pair after the second 254; blank when the file is too short.
      const auto first = std::find(bytes.begin(), bytes.end(), 254);
      const auto second = first == bytes.end() ? bytes.end() : std::find(first + 1, bytes.end(), 254);
      const int bx = right ? 339 : 20;
      s.rectangle(bx - 4, y - 2, bx + 28, y + 9, b.slots.black);
      if (second != bytes.end() && bytes.end() - second > 2)
        s.text(bx, y, b.slots.red, num("%3i", second[1] * 200 + second[2]));
      break;
    }
    case Kind::map: {
      const int x = right ? 359 : 40;
      draw_date(b, x, y, f.mtime);
      s.text(x + 80, y, b.slots.black, text_of(bytes, 0, {'{', 254}));
      break;
    }
    case Kind::symbol_set: {
      const int x = right ? 359 : 40;
      s.rectangle(x - 4, y - 2, x + 68, y + 9, b.slots.black);
      s.line(x + 20, y - 2, x + 20, y + 9, b.slots.black);
      s.line(x + 44, y - 2, x + 44, y + 9, b.slots.black);
      for (size_t i = 0; i < 3 && i < bytes.size(); ++i)
        s.text(x + 24 * static_cast<int>(i), y, b.slots.red, num("%2i", static_cast<int8_t>(bytes[i])));
      s.text(x + 100, y, b.slots.black, text_of(bytes, 3, {}));
      break;
    }
  }
}

tk::Rect plain_band(int code) {
  switch (code) {
    case kQuit: return {134, 462, 186, 475};
    case kPgUp: return {405, 462, 457, 475};
    case kPgDn: return {501, 462, 553, 475};
    default: {
      const int x = code % 2 ? 329 : 10;
      const int r = code / 2;
      return {x, 20 * r + 22, x + 299, 20 * r + 38};
    }
  }
}

tk::Rect link_band(int code) {
  if (code < 0) return {104, 462, 216, 475};
  const int x = code % 2 ? 328 : 9;
  const int r = code / 2;
  return {x, 20 * r + 21, x + 301, 20 * r + 38};
}

void invert(Baleway& b, const tk::Rect& r) { b.scr().invert_rect(r.x1, r.y1, r.x2, r.y2); }

// The entry under the pointer in the rows of entries (both pages), or nothing.
std::optional<int> entry_under(int x, int y, int last) {
  int k = -1;
  if (x >= 66 && x <= 284) k = 2 * ((y - 26) / 20);
  if (x >= 354 && x <= 574) k = 2 * ((y - 26) / 20) + 1;
  if (k >= 0 && k <= last) return k;
  return std::nullopt;
}

// The entry or target under the pointer, or nothing.
std::optional<int> plain_under(int x, int y, int last, bool pgup, bool pgdn) {
  if (y >= 26 && y <= 460) return entry_under(x, y, last);
  if (y > 462) {
    if (x >= 134 && x <= 186) return kQuit;
    if (pgup && x >= 405 && x <= 457) return kPgUp;
    if (pgdn && x >= 501 && x <= 543) return kPgDn;
  }
  return std::nullopt;
}

std::optional<int> link_under(int x, int y, int last) {
  if (y >= 26 && y <= 460) return entry_under(x, y, last);
  if (y > 462 && x >= 150 && x <= 248) return kLinkQuit;
  return std::nullopt;
}

// The picking loop both pages share: keys move by `arrow`, the pointer selects what it moves over,
// Enter or a press chooses.
template <typename Arrow, typename Under, typename Band>
int pick_loop(Baleway& b, int start, Arrow arrow, Under under, Band band) {
  int cur = start;
  invert(b, band(cur));
  tk::draw_mouse_cursor(b.ui);
  tk::mouse_click(b.ui, 'A');  // presses made before the page was shown do not choose
  tk::get_mouse_position(b.ui);
  int px = b.ui.out.cx, py = b.ui.out.dx;
  auto move = [&](int to) {
    if (to == cur) return;
    tk::erase_mouse_cursor(b.ui);
    invert(b, band(cur));
    cur = to;
    invert(b, band(cur));
    tk::draw_mouse_cursor(b.ui);
  };
  while (true) {
    if (b.ui.p.key_waiting()) {
      const int key = b.ui.p.read_key();
      if (key == 13) break;
      if (key == 0) {
        const int scan = b.ui.p.read_key();
        if (const auto to = arrow(cur, scan)) move(*to);
      }
      continue;
    }
    if (b.ui.mouse != 'Y') continue;
    if (tk::mouse_click(b.ui, 'A') == 'Y') break;
    tk::get_mouse_position(b.ui);
    const int x = b.ui.out.cx, y = b.ui.out.dx;
    if (x == px && y == py) continue;  // a resting pointer leaves the arrow keys' choice alone
    px = x;
    py = y;
    if (const auto to = under(x, y)) move(*to);
  }
  tk::erase_mouse_cursor(b.ui);
  return cur;
}

}  // namespace

int draw_existing_file_page(Baleway& b, Operation op, int start, Kind kind, const std::string& dir, const Files& files) {
  title_line(b, page_title(op, kind));
  b.scr().bar(0, 20, 639, 479, colour::grey);
  const int n = std::min(kPerPage, static_cast<int>(files.size()) - start);
  for (int k = 0; k < n; ++k) draw_plain_entry(b, dir, files[static_cast<size_t>(start + k)], k, kind);
  b.scr().text(144, 465, b.slots.blue, "QUIT");
  return n - 1;
}

int get_file_pick(Baleway& b, int last, bool pgup, bool pgdn) {
  last = std::min(last, kPerPage - 1);
  auto arrow = [&](int cur, int scan) -> std::optional<int> {
    switch (scan) {
      case tk::DOWN: return cur < last - 1 ? cur + 2 : kQuit;
      case tk::UP:
        if (cur < 0) return last;
        return cur >= 2 ? cur - 2 : kQuit;
      case tk::RIGHT:
        if (cur == kQuit) return pgup ? kPgUp : pgdn ? kPgDn : 0;
        if (cur == kPgUp) return pgdn ? kPgDn : kQuit;
        if (cur == kPgDn) return kQuit;
        return cur + 1 <= last ? cur + 1 : kQuit;
      case tk::LEFT:
        if (cur == kQuit) return pgdn ? kPgDn : pgup ? kPgUp : last;
        if (cur == kPgDn) return pgup ? kPgUp : kQuit;
        if (cur == kPgUp) return kQuit;
        return cur == 0 ? kQuit : cur - 1;
      default: return std::nullopt;
    }
  };
  return pick_loop(
      b, 0, arrow, [&](int x, int y) { return plain_under(x, y, last, pgup, pgdn); }, plain_band);
}

std::optional<std::string> select_file(Baleway& b, Operation op, Kind kind, const std::string& dir, int* index) {
  const auto files = plat::files::list(std::string("*.") + formats::relink::extension(kind), dir);
  if (files.empty()) {
    no_existing_files_message(b);
    return std::nullopt;
  }
  const int count = static_cast<int>(files.size());
  int first = 0;
  while (true) {
    const int last = draw_existing_file_page(b, op, first, kind, dir, files);
    const bool pgup = first > 0, pgdn = first + kPerPage < count;
    if (pgup) b.scr().text(415, 465, b.slots.blue, "PGUP");
    if (pgdn) b.scr().text(511, 465, b.slots.blue, "PGDN");
    const int pick = get_file_pick(b, last, pgup, pgdn);
    if (pick == kQuit) return std::nullopt;
    if (pick == kPgUp) {
      first -= kPerPage;
      continue;
    }
    if (pick == kPgDn) {
      first += kPerPage;
      continue;
    }
    *index = pick;
    return files[static_cast<size_t>(first + pick)].name;
  }
}

// ---- linked-file page ----

int draw_existing_map_file_page(Baleway& b, Kind target, const Files& files) {
  title_line(b, target == Kind::map ? "SELECT THE MAP FILE TO USE IN THE COPIED GAME, OR QUIT"
                                    : "SELECT THE SYMBOL SET TO USE IN THE COPIED MAP, OR QUIT");
  plat::Screen& s = b.scr();
  s.bar(0, 20, 639, 479, b.slots.blue, plat::FillStyle::CloseDot);
  const int n = std::min(kLinkEntries, static_cast<int>(files.size()));
  for (int k = 0; k < n; ++k) {
    const int x = k % 2 ? 379 : 60, y = row_y(k);
    tk::draw_box(s, {x - 49, y - 4, x + 248, y + 11}, {.fill = b.slots.white, .frame = b.slots.black});
    draw_date(b, x, y, files[static_cast<size_t>(k)].mtime);
    const auto bytes = head_of(b.game_dir, files[static_cast<size_t>(k)].name);
    s.text(x + 80, y, b.slots.black, text_of(bytes, target == Kind::symbol_set ? 3 : 0, {254, '{'}));
  }
  tk::draw_box(s, {104, 462, 216, 475}, {.fill = b.slots.white, .frame = b.slots.black});
  s.text(144, 465, b.slots.blue, "QUIT");
  return n - 1;
}

int get_file_selection(Baleway& b, int last) {
  auto arrow = [&](int cur, int scan) -> std::optional<int> {
    switch (scan) {
      case tk::DOWN: return cur < last - 1 ? cur + 2 : kLinkQuit;  // from QUIT (-2) to entry 0
      case tk::UP:
        if (cur < 0) return last >= 0 ? last : kLinkQuit;
        return cur >= 2 ? cur - 2 : kLinkQuit;
      case tk::RIGHT:
        if (cur < 0) return kLinkQuit;  // the code after QUIT is ADD NEW, not on this page
        return cur + 1 <= last ? cur + 1 : kLinkQuit;
      case tk::LEFT:
        if (cur < 0) return last >= 0 ? last : kLinkQuit;
        return cur == 0 ? kLinkQuit : cur - 1;
      default: return std::nullopt;
    }
  };
  return pick_loop(
      b, last >= 0 ? 0 : kLinkQuit, arrow, [&](int x, int y) { return link_under(x, y, last); }, link_band);
}

std::optional<std::string> pick_listed_file(Baleway& b, Operation op, Kind kind, const std::string& dir, int* index) {
  return select_file(b, op, kind, dir, index);
}

std::optional<std::string> pick_link_file(Baleway& b, Kind target) {
  auto files = plat::files::list(std::string("*.") + formats::relink::extension(target), b.game_dir);
  // A link names two letters, so only files named so can be linked to.
  std::erase_if(files, [&](const auto& f) { return !formats::relink::is_linkable_name(f.name, target); });
  const int last = draw_existing_map_file_page(b, target, files);
  const int pick = get_file_selection(b, last);
  if (pick < 0) return std::nullopt;
  return files[static_cast<size_t>(pick)].name;
}

// ---- no files, backdrop ----

void no_existing_files_message(Baleway& b) {
  tk::flush_keys(b.ui);
  plat::Screen& s = b.scr();
  tk::draw_box(s, {203, 100, 435, 195}, {.fill = b.slots.white, .frame = b.slots.red});
  s.text(259, 110, b.slots.red, "FILE NOT FOUND!");
  s.text(231, 130, b.slots.black, "NO FILES OF THE PROPER");
  s.text(231, 145, b.slots.black, "TYPE WERE FOUND IN THE");
  s.text(231, 160, b.slots.black, "SELECTED DIRECTORY.");
  s.text(223, 180, b.slots.blue, "HIT ANY KEY TO CONTINUE.");
  wait_key_or_click(b);
  s.bar(203, 100, 435, 195, colour::grey);
}

std::vector<Hexagon> plan_hexagons(plat::Platform& p) {
  p.seed_random(static_cast<uint32_t>(p.seconds_since_midnight()));
  const int count = 10 + p.random() * 10 / 32768;
  std::array<bool, 16> used{};
  int free_colours = 14;
  std::vector<Hexagon> out;
  for (int i = 0; i < count; ++i) {
    int y = p.random() * 459 / 32768 + 20;
    const int w = 30 + p.random() * 50 / 32768;
    const double h = w / 1.1547;
    int x = p.random() * 639 / 32768;
    if (x < w + 10) x = w + p.random() % 10;
    if (x + w + 10 > 639) x = 639 - w - p.random() % 10;
    if (y - h < 30) y = static_cast<int>(30 + h) + p.random() % 10;
    if (y + h > 469) y = static_cast<int>(479 - h) - p.random() % 10;
    const int hi = static_cast<int>(h);
    Hexagon hex;
    hex.corners = {{{x - w, y}, {x - w / 2, y - hi}, {x + w / 2, y - hi}, {x + w, y}, {x + w / 2, y + hi}, {x - w / 2, y + hi}}};
    // Any index but the outline's 7 and the background's 9, an unused one while there is one.
    int c;
    do {
      c = p.random() % 16;
    } while (c == 7 || c == 9 || (used[static_cast<size_t>(c)] && free_colours > 0));
    if (!used[static_cast<size_t>(c)]) {
      used[static_cast<size_t>(c)] = true;
      --free_colours;
    }
    hex.colour = c;
    out.push_back(hex);
  }
  return out;
}

void draw_random_hexagons(Baleway& b) {
  plat::Screen& s = b.scr();
  s.bar(0, 20, 639, 479, colour::light_blue, plat::FillStyle::CloseDot);
  for (const auto& hex : plan_hexagons(b.ui.p)) s.fill_polygon(hex.corners, b.slots.black, hex.colour);
}

void draw_backdrop(Baleway& b) { draw_random_hexagons(b); }

}  // namespace baleway
