#pragma once
// A platform with nobody at it, for pictures the programs make with their own drawing (the whole-map
// picture, a replay's frames): the screen lives in memory, with no window and no sound; the clock
// moves only by the program's own pauses and tones; keys come only from press(); the mouse is there
// but never moves or clicks; nothing is printed and no program is started. A program that waits for
// a person (a key read with no key pressed, or kIdlePolls input polls in a row with no pause between
// them) ends with ProgramExit 3.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_log.h"
#include "platform/platform.h"
#include "platform/scripted_input.h"

namespace plat {

class OffscreenPlatform : public Platform {
 public:
  static constexpr int kIdlePolls = ScriptRunner::kIdlePolls;

  OffscreenPlatform();

  // The texts drawn and tones sounded, as the log lines of the test contract (in memory only).
  const std::vector<std::string>& log() const { return log_.lines(); }
  // Keys for the program to read, in order: one byte each, an extended key as 0 and its scan code.
  void press(std::span<const uint8_t> bytes) { dev_.push_key(bytes); }
  // Called at every pause and tone with its length, after the clock has moved (a frame can be taken).
  void set_pause_observer(std::function<void(int ms)> obs) { pause_observer_ = std::move(obs); }
  uint64_t now_ms() const { return now_ms_; }

  bool key_waiting() override;
  int read_key() override;
  bool mouse_reset() override;
  void mouse_show() override { dev_.show(); }
  void mouse_hide() override { dev_.hide(); }
  MouseReading mouse_position() override;
  void mouse_move(int x, int y) override { dev_.move_to(x, y); }
  PressReading mouse_presses(int button) override;
  void mouse_drop_presses() override { dev_.drop_presses(); }
  void mouse_limits_x(int lo, int hi) override { dev_.limits_x(lo, hi); }
  void mouse_limits_y(int lo, int hi) override { dev_.limits_y(lo, hi); }
  void tone(int hz, int ms) override;
  // As the headless clock: a program spinning on the clock alone would never see it move, so after
  // many calls in a row with nothing else each call costs 1 ms.
  uint32_t ticks() override;
  void pause_ms(int ms) override { advance(ms); }
  int seconds_since_midnight() override;
  bool print(std::string_view) override { return false; }
  bool end_print_job() override { return false; }
  bool printer_ready() override { return false; }
  bool can_start(const std::string&) override { return false; }
  void log_line(std::string_view line) override { log_.line(line); }

 protected:
  void start_program(const std::string&, const std::vector<std::string>&) override {}

 private:
  EventLog log_;
  InputDevices dev_{true};
  uint64_t now_ms_ = 0;
  int polls_ = 0, clock_spins_ = 0;
  std::function<void(int ms)> pause_observer_;

  void advance(int ms);
  // An input poll that found nothing: after kIdlePolls of them in a row, nobody will come.
  void count_idle_poll();
};

}  // namespace plat
