// map_preview DIR MAP OPS ZOOM ULHEX OUT.png: draws the view of a game directory into a screenshot, for
// looking at sample maps without driving the whole program.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/map_drawing/game_dir.h"
#include "game/shell/startup.h"
#include "game/shell/command_loop.h"
#include "game/map_view/map_drawing.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: map_preview DIR MAP OPS ZOOM ULHEX OUT.png\n");
    return 2;
  }
  const std::string out = argv[6];
  if (!plat::files::change_dir(argv[1])) return 1;
  try {
    plat::HeadlessPlatform p(plat::HeadlessConfig{});
    zano::Game g(p);
    g.ui.sound_on = 0;
    zano::program_palette(g);
    mapbench::open_game(g, argv[2], argv[3]);
    g.view.current_zoom = static_cast<uint8_t>(std::atoi(argv[4]));
    g.view.ulhex = static_cast<uint16_t>(std::atoi(argv[5]));
    g.scr().clear(0);
    zano::draw_command_bar(g);
    zano::draw_map(g, 1, 1);
    p.add_script("shot " + out + "\n");
    p.read_key();  // the script's shot runs while input is awaited
  } catch (const plat::ProgramExit& e) {
    return e.status == 3 ? 0 : e.status;
  }
  return 0;
}
