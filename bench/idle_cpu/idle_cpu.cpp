// Sits in a menu's polling loop (keyboard, pointer, buttons) until Esc or the given number of
// seconds has passed: what a program costs while it waits for a person.
#include <cstdlib>
#include <string>

#include "platform/platform.h"

int main(int argc, char** argv) {
  return plat::run_program(argc, argv, "idle_cpu", [](plat::Platform& p, const std::vector<std::string>& args) {
    const int seconds = args.empty() ? 0 : std::atoi(args[0].c_str());
    auto& s = p.screen();
    s.clear(1);
    s.bar(200, 150, 440, 330, 15);
    s.rectangle(200, 150, 440, 330, 5);
    s.text(232, 170, 5, "IDLE POLLING LOOP");
    s.text(232, 200, 1, "ESC ENDS");
    p.mouse_reset();
    p.mouse_show();
    const uint32_t start = p.ticks();
    int highlighted = -1;
    for (;;) {
      if (p.key_waiting() && p.read_key() == 27) return;
      const plat::MouseReading m = p.mouse_position();
      const int item = (m.y >= 200 && m.y < 320) ? (m.y - 200) / 20 : -1;
      if (item != highlighted) highlighted = item;
      for (int b : {plat::kLeft, plat::kMiddle, plat::kRight}) p.mouse_presses(b);
      if (seconds > 0 && p.ticks() - start > static_cast<uint32_t>(seconds * 182 / 10)) return;
    }
  });
}
