#pragma once
// A platform that records every mouse driver call and hands out queued keys, for the routines whose
// driver traffic matters (which buttons are asked, in which order, whether drawing happens under the pointer).
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tktest {

class RecordingPlatform : public plat::Platform {
 public:
  bool present = true;
  std::deque<int> keys;
  std::array<plat::PressReading, 3> presses{};  // by driver button number
  plat::MouseReading pointer{};
  int held_polls = 0;  // mouse_position reports a button held for this many more reads
  std::vector<std::string> calls;
  std::vector<std::pair<int, int>> tones;
  int shown = -1;  // the driver's counter: the pointer shows at 0
  bool drew_under_pointer = false;
  int idle_polls = 0;
  int quiet_polls = 0;  // the keys stay hidden for this many key tests
  std::function<void()> on_read_key;  // looks at the screen while the routine waits for a key
  std::function<void()> on_key_test;  // acts between two polls (moves the pointer, say)

  bool key_waiting() override {
    note("key_waiting");
    if (on_key_test) on_key_test();
    if (quiet_polls > 0) {
      --quiet_polls;
      return false;
    }
    if (keys.empty() && ++idle_polls > 100000) throw plat::ProgramExit{3};
    return !keys.empty();
  }
  int read_key() override {
    note("read_key");
    if (on_read_key) on_read_key();
    if (keys.empty()) throw plat::ProgramExit{3};
    const int k = keys.front();
    keys.pop_front();
    return k;
  }
  bool mouse_reset() override {
    note("reset");
    return present;
  }
  void mouse_show() override {
    note("show");
    ++shown;
  }
  void mouse_hide() override {
    note("hide");
    --shown;
  }
  plat::MouseReading mouse_position() override {
    note("position");
    plat::MouseReading r = pointer;
    if (held_polls > 0) {
      --held_polls;
      r.buttons = 1;
    }
    return r;
  }
  void mouse_move(int x, int y) override {
    note("move " + std::to_string(x) + " " + std::to_string(y));
    pointer.x = x;
    pointer.y = y;
  }
  plat::PressReading mouse_presses(int button) override {
    note("presses " + std::to_string(button));
    plat::PressReading r = presses.at(button);
    presses.at(button).count = 0;  // the driver resets the count it reports
    return r;
  }
  void mouse_drop_presses() override {
    note("drop presses");
    for (auto& r : presses) r.count = 0;
  }
  void mouse_limits_x(int lo, int hi) override { note("limits_x " + std::to_string(lo) + " " + std::to_string(hi)); }
  void mouse_limits_y(int lo, int hi) override { note("limits_y " + std::to_string(lo) + " " + std::to_string(hi)); }
  void tone(int hz, int ms) override { tones.emplace_back(hz, ms); }
  uint32_t ticks() override { return 0; }
  void pause_ms(int ms) override { calls.push_back("pause " + std::to_string(ms)); }
  int seconds_since_midnight() override { return 0; }
  bool print(std::string_view) override { return true; }
  bool end_print_job() override { return true; }
  bool printer_ready() override { return true; }
  void start_program(const std::string&, const std::vector<std::string>&) override { throw plat::ProgramExit{0}; }

  // Only the mouse driver's own calls, in order.
  std::vector<std::string> driver_calls() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c != "key_waiting" && c != "read_key" && c.rfind("pause", 0) != 0) out.push_back(c);
    return out;
  }

 private:
  uint64_t seen_revision_ = 0;
  // Any change to the screen since the previous call, made while the pointer was showing, is caught here.
  void note(std::string c) {
    if (screen_.revision() != seen_revision_ && shown >= 0) drew_under_pointer = true;
    seen_revision_ = screen_.revision();
    calls.push_back(std::move(c));
  }
};

}  // namespace tktest
