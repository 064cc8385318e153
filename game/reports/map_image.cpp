// The whole-map picture. The map view's drawing lays names out by their place on the screen and never
// draws a cell the view cuts, so the picture is pieced together from views scrolled over the map: each
// view gives only the part that lies far enough inside it to be drawn exactly as the screen draws it
// there, and draws only that part (draw_view_region), which keeps a large map fast.
#include "game/reports/map_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "formats/history.h"
#include "formats/saved_game.h"
#include "formats/turn_walker.h"
#include "game/core/geometry.h"
#include "game/core/messages.h"
#include "game/reports/command_line.h"
#include "game/map_view/map_index.h"
#include "game/map_view/map_parts.h"
#include "game/map_view/map_render.h"
#include "game/shell/game_files.h"
#include "game/shell/map_loading.h"
#include "game/shell/saved_game_copy.h"
#include "game/shell/startup.h"
#include "game/shell/symbol_loading.h"
#include "platform/files.h"
#include "platform/offscreen.h"
#include "platform/png_file.h"

namespace zano {

namespace {

constexpr int kViewTop = 18;

// How far one hex's drawing reaches beyond its cell other than its name: the units of its neighbours
// (and symbols larger than a cell), a facing bar, half its widest line and the slant of its hexsides.
int drawing_reach(const Game& g, int S) {
  int biggest = 0;
  const int z = zoom_index(g);
  for (const sym_name& n : g.syms.sym_names) {
    if (n.x[0] == 254) break;
    biggest = std::max({biggest, static_cast<int>(n.x[z]), static_cast<int>(n.y[z])});
  }
  int widest = 0;
  for (const hexsidetype_struct& t : g.map.hexsidetype) widest = std::max<int>(widest, t.width[z]);
  return S + std::max(0, biggest - S) + 20 + widest / 2 + 4 + S / 5;
}

int cells_for(int px, int S) { return (px + S - 1) / S; }

}  // namespace

void map_image_size(const Game& g, int zoom, int& w, int& h) {
  const int S = cell_size_at(g, zoom);
  w = g.map.maxx * S;
  h = g.map.maxy * S + (g.map.maxx > 1 ? S / 2 : 0);
}

bool draw_map_image(Game& g, int zoom, int positions, MapImage& out, std::string& error) {
  const int S = cell_size_at(g, zoom);
  if (S <= 0 || g.map.maxx <= 0 || g.map.maxy <= 0) {
    error = "the map has no cells to draw";
    return false;
  }
  int W = 0, H = 0;
  map_image_size(g, zoom, W, H);
  if (int64_t{W} * H > kMapImageMaxPixels) {
    error = "the map at zoom " + std::to_string(zoom) + " would be " + std::to_string(W) + " x " + std::to_string(H) +
            " pixels, over 100 megapixels; " +
            (zoom > 1 ? "try a lower zoom (--zoom " + std::to_string(zoom - 1) + ")" : std::string("it is too large even at zoom 1"));
    return false;
  }

  const uint8_t old_zoom = g.view.current_zoom;
  const uint16_t old_ulhex = g.view.ulhex;
  g.view.current_zoom = static_cast<uint8_t>(zoom);

  // The view's columns and rows whose cells are always drawn whole (odd columns hang half a cell lower).
  const ViewGeometry v0{grid(g), 0, S};
  int ncols = 0, nrows = 0;
  while (v0.cell_drawable((ncols + 1) * S - S, kViewTop) && ncols < v0.columns()) ++ncols;
  while (v0.cell_drawable(0, kViewTop + nrows * S + S / 2) && nrows < v0.rows_in_column(1)) ++nrows;
  // Margins inside a view where its pixels may differ from the whole map's: cells the view cuts off,
  // and at the left, names the screen lays out above or beside cells near its left edge (a name of
  // at most 12 characters, 4 pixels from the cell, or beside the next column).
  const int R = drawing_reach(g, S);
  const int name_w = 8 * 12;
  int left = cells_for(std::max(R, name_w + 4 + S + 4 + name_w), S);
  left += left % 2;  // views start at even columns, so cells keep their half-cell offsets
  const int right = cells_for(std::max(R, name_w + 4), S);
  const int top = cells_for(std::max(R, 26 + 4 + 8 + S), S), bottom = cells_for(std::max(R, 12), S);
  int step_c = ncols - left - right;
  step_c -= step_c % 2;
  const int step_r = nrows - top - bottom;
  if (step_c <= 0 || step_r <= 0) {
    g.view.current_zoom = old_zoom;
    error = "the cells at zoom " + std::to_string(zoom) + " are too large to make a picture of the map; try a lower zoom";
    return false;
  }

  out.w = W;
  out.h = H;
  out.px.assign(static_cast<size_t>(W) * H, static_cast<uint8_t>(g.dk_gray));
  auto& s = g.scr();
  // One grouping of the units for every view: the tables do not change while the picture is made.
  const UnitsByHex units(g, positions);
  const int maxx = g.map.maxx, maxy = g.map.maxy;
  for (int r0 = 0; r0 * S < H; r0 += step_r) {
    const int ulrow = std::clamp(r0 - top, 0, maxy - 1);
    for (int c0 = 0; c0 * S < W; c0 += step_c) {
      const int ulcol = std::clamp(c0 - left, 0, maxx - 1) & ~1;
      g.view.ulhex = static_cast<uint16_t>(ulrow * maxx + ulcol);
      // The picture's part this view gives; the last column or row of views takes what remains.
      const int X1 = c0 * S, Y1 = r0 * S;
      const int X2 = std::min(W, c0 + step_c >= maxx ? W : (c0 + step_c) * S);
      const int Y2 = std::min(H, r0 + step_r >= maxy ? H : (r0 + step_r) * S);
      const int dx = ulcol * S, dy = ulrow * S - kViewTop;
      const tk::Rect region{X1 - dx, Y1 - dy, X2 - 1 - dx, Y2 - 1 - dy};
      if (region.x2 > 639 || region.y2 > 417 || region.x1 < 0 || region.y1 < kViewTop) {
        g.view.current_zoom = old_zoom;
        g.view.ulhex = old_ulhex;
        error = "internal error: a part of the picture lies outside its view";
        return false;
      }
      const std::vector<PlacedName> names = placename_rects(g);
      MapRender r = MapRender::view(positions, 1, {region});
      r.names = &names;
      r.units = &units;
      render_map(g, r);
      const uint8_t* src = s.pixels();
      for (int y = Y1; y < Y2; ++y)
        std::memcpy(out.px.data() + static_cast<size_t>(y) * W + X1, src + static_cast<size_t>(y - dy) * plat::kScreenW + (X1 - dx),
                    static_cast<size_t>(X2 - X1));
    }
  }
  g.view.current_zoom = old_zoom;
  g.view.ulhex = old_ulhex;
  return true;
}

namespace {

struct Request {
  std::string out, game;
  int zoom = 1;
  bool replay = false;
};

bool parse(const std::vector<std::string>& args, Request& req, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--map-image") {
      if (!value(req.out)) return false;
    } else if (a == "--game") {
      std::string v;
      if (!value(v) || !take_game_letters(v, req.game, error)) return false;
    } else if (a == "--zoom") {
      std::string z;
      if (!value(z)) return false;
      if (z != "1" && z != "2" && z != "3") {
        error = "--zoom takes 1, 2 or 3, not '" + z + "'";
        return false;
      }
      req.zoom = z[0] - '0';
    } else if (a == "--replay") {
      req.replay = true;
    } else {
      error = "unknown argument '" + a + "' (usage: ZANO --map-image FILE.png [--game XX] [--zoom 1|2|3] [--replay])";
      return false;
    }
  }
  if (req.out.empty()) {
    error = "--map-image needs the name of the PNG file to write";
    return false;
  }
  return true;
}

}  // namespace

// The positions the replay ends at: the turn walked from its snapshot without drawing.
void end_of_turn_positions(Game& g) {
  formats::History hist = g.saved.history;
  formats::repair_history(hist);
  formats::TurnWalker(hist, hex_count(g), g.work.history_array).run();
}

void load_game_for_image(Game& g, const std::string& game_letters) {
  Request req;
  req.game = game_letters;
  g.game_dir = plat::files::Dir::current();
  g.ui.sound_on = 0;
  g.map.placename_color = 15;
  program_palette(g);
  if (req.game.empty()) {
    read_handover(g);
  } else {
    g.new_game = false;
    g.save_file_name = req.game + ".OPS";
    const auto bytes = g.game_dir.read_all(g.save_file_name);
    if (!bytes) throw std::runtime_error("no saved game " + g.save_file_name + " in this directory");
    CollectedDiagnostics diags;
    const auto header = formats::read_saved_game_header(*bytes, diags.sink());
    diags.show(g);
    if (!header) throw std::runtime_error(g.save_file_name + " cannot be read");
    g.saved.game_name = header->game_name;
    g.map_file_name = stored_name(header->map_file_name);
    if (!game_dir_file(g, g.map_file_name) || !read_map_header(g, g.map_file_name))
      throw std::runtime_error("the map " + g.map_file_name + " of " + g.save_file_name + " is not in this directory");
  }
  load_terrain_symbols(g);
  load_unit_symbols(g);
  load_map(g);
  if (req.game.empty()) {
    load_game(g);
  } else {
    const auto bytes = g.game_dir.read_all(g.save_file_name);
    CollectedDiagnostics diags;
    auto sg = bytes ? formats::read_saved_game(*bytes, diags.sink()) : std::nullopt;
    diags.show(g);
    if (!sg) throw std::runtime_error(g.save_file_name + " cannot be read");
    take_saved_game(g, std::move(*sg));
    rebuild_unit_in_hex(g);
    g.game_loaded = true;
  }
  set_start_defaults(g);
  g.ui.sound_on = 0;
  // The picture shows everything: hexsides and hexlines at zoom 1 too.
  g.opt.zoom1_fast_draw = 0;
}

int run_map_image(const std::vector<std::string>& args) {
  Request req;
  std::string error;
  if (!parse(args, req, error)) return command_line_failure(error);
  // The game's state is large; it lives on the heap. Drawn off the screen, with nobody to answer.
  plat::OffscreenPlatform p;
  auto g = std::make_unique<Game>(p);
  if (const auto why = load_game_off_screen(*g, p, req.game)) return command_line_failure(*why);
  int positions = 1;
  if (req.replay) {
    end_of_turn_positions(*g);
    positions = 2;
  }
  MapImage img;
  if (!draw_map_image(*g, req.zoom, positions, img, error)) return command_line_failure(error);
  // Level 1: a large map's picture is written in a fraction of the default's time, a little larger.
  OutputFile file(req.out);
  if (!plat::write_indexed_png(img.w, img.h, img.px.data(), g->scr().palette_table(), file.part(), error, 1))
    return command_line_failure(error);
  if (const auto why = file.commit()) return command_line_failure(*why);
  return 0;
}

}  // namespace zano
