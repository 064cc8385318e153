#pragma once
// The backend without a window: the screen lives in memory, input comes from a script, every event
// the program produces goes to the log. Tests construct it directly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_log.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/scripted_input.h"

namespace plat {

struct HeadlessConfig {
  std::string script_text;   // script lines, after those of script_path
  std::string script_path;   // "" none, "-" standard input
  std::string log_path;      // "" keeps the log in memory only
  bool mouse = true;         // what mouse_reset answers
  std::vector<std::string> unstartable;  // programs can_start reports missing (bare names)
  uint32_t start_ticks = 12 * 3600 * 182 / 10;  // noon
};

class HeadlessPlatform : public Platform {
 public:
  static constexpr uint32_t kTicksPerDay = 1573040;

  explicit HeadlessPlatform(HeadlessConfig cfg);

  const std::vector<std::string>& log() const { return log_.lines(); }
  uint64_t now_ms() const { return now_ms_; }  // virtual clock, ms since start
  void set_ticks(uint32_t t);
  void add_script(std::string_view text);
  int mouse_show_counter() const { return dev_.show_counter(); }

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
  // The clock moves only by script waits, pauses and tones. A program spinning on the clock alone
  // would never see it move, so after many calls in a row with nothing else each call costs 1 ms.
  uint32_t ticks() override;
  void pause_ms(int ms) override;
  int seconds_since_midnight() override;
  bool print(std::string_view text) override;
  bool end_print_job() override { return printer_.end_job(); }
  bool printer_ready() override { return PrinterSink::ready(); }
  void start_program(const std::string& name, const std::vector<std::string>& args) override;
  bool can_start(const std::string& name) override;
  void log_line(std::string_view line) override { log_.line(line); }
  void flush_log() override { log_.flush(); }

 private:
  HeadlessConfig cfg_;
  EventLog log_;
  InputDevices dev_;
  ScriptRunner runner_;
  PrinterSink printer_;
  uint64_t now_ms_ = 0;
  uint64_t base_ms_ = 0;
  uint32_t base_ticks_ = 0;
  int clock_spins_ = 0;
  std::string start_dir_;  // relative shot names mean the directory the program started in

  void advance(int ms);
  void shot(const std::string& file);
  void check_idle();
};

// A program name as logged and looked up: the bare name, without a DOS ".exe".
std::string bare_program_name(const std::string& name);
// An exec line's argument as logged: as is, or quoted when it has spaces, quotes or odd bytes.
std::string log_argument(const std::string& arg);

}  // namespace plat
