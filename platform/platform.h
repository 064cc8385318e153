#pragma once
// The host as the programs see it: screen, keyboard, mouse driver, speaker, clock, random numbers,
// printer, program start. Two backends: SDL (a real window) and headless (scripted, logged).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace plat {

// Thrown to end the program with a status: exec in headless mode (0), a used-up script (3),
// a fatal error or the window being closed. main() catches it and returns the status.
struct ProgramExit {
  int status = 0;
};

struct MouseReading {
  int x = 0, y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle held
};

struct PressReading {
  int count = 0;   // presses since the previous query of this button (then reset)
  int x = 0, y = 0;  // pointer at the last press
};

// Mouse driver button numbers as the driver counts them.
enum MouseButton : int { kLeft = 0, kRight = 1, kMiddle = 2 };

class Platform {
 public:
  virtual ~Platform() = default;

  Screen& screen() { return screen_; }

  // Keyboard: keys that make no character arrive as 0 followed by the scan code.
  virtual bool key_waiting() = 0;
  virtual int read_key() = 0;  // blocks until a key is there

  // Mouse driver.
  virtual bool mouse_reset() = 0;  // true when a mouse is present
  virtual void mouse_show() = 0;   // the driver's show/hide counter: shown when it reaches 0
  virtual void mouse_hide() = 0;
  virtual MouseReading mouse_position() = 0;
  virtual void mouse_move(int x, int y) = 0;
  virtual PressReading mouse_presses(int button) = 0;
  // Forgets every press counted and not yet queried. Not an input poll: a script's next event is not
  // released by it.
  virtual void mouse_drop_presses() = 0;
  virtual void mouse_limits_x(int lo, int hi) = 0;
  virtual void mouse_limits_y(int lo, int hi) = 0;

  // Speaker: blocks for the tone's length.
  virtual void tone(int hz, int ms) = 0;

  // Clock: 18.2 ticks a second since midnight (restarts at 0 at midnight).
  virtual uint32_t ticks() = 0;
  virtual void pause_ms(int ms) = 0;
  virtual int seconds_since_midnight() = 0;

  // Random numbers 0-32767.
  void seed_random(uint32_t seed) { rand_state_ = seed; }
  int random() {
    rand_state_ = rand_state_ * 214013u + 2531011u;
    return static_cast<int>((rand_state_ >> 16) & 0x7fff);
  }

  // Printer: QET_PRINTER names a file (default PRN.TXT) or, starting with '|', a command. Text goes
  // out in print jobs, one per report (see PrintJob): print adds to the open job (opening one) and
  // says whether the sink took the text; end_print_job ends it and says whether the sink took it all.
  virtual bool print(std::string_view text) = 0;
  virtual bool end_print_job() = 0;
  // Whether a job could start now (a file that opens for appending, a command that can be found).
  virtual bool printer_ready() = 0;

  // The window's title (nothing without a window).
  virtual void set_title(const std::string& title) { (void)title; }

  // Starts another program in place of this one (found in QET_BIN, beside this executable, on PATH).
  // Not virtual itself, so every caller's compiler knows it does not return.
  [[noreturn]] void exec(const std::string& name, const std::vector<std::string>& args) {
    start_program(name, args);
    throw ProgramExit{1};  // a backend that could not start it has reported why
  }

  // Whether NAME can be started (found and executable), so a caller can report it and go on instead of
  // ending the program in exec.
  virtual bool can_start(const std::string& name) {
    (void)name;
    return true;
  }

  // Called once when the user closes the window, before the program ends (ZANO saves there).
  void set_close_handler(std::function<void()> h) { close_handler_ = std::move(h); }

  // Ends the program with a status.
  [[noreturn]] void exit(int status) { throw ProgramExit{status}; }

  // Headless: the log line writer (no-op in a window). Used by the backends and for "print".
  virtual void log_line(std::string_view line) { (void)line; }
  // Writes out the log lines kept so far (the log is written in blocks).
  virtual void flush_log() {}

 protected:
  // The backend's way of starting a program; normally it does not return.
  virtual void start_program(const std::string& name, const std::vector<std::string>& args) = 0;

  Screen screen_;
  uint32_t rand_state_ = 1;
  std::function<void()> close_handler_;
};

// One report sent to the printer as one job, ended by finish() or when it goes out of scope.
class PrintJob {
 public:
  explicit PrintJob(Platform& p) : p_(p) {}
  ~PrintJob() {
    if (!ended_) p_.end_print_job();
  }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // False when the sink refused this text (then it refuses the rest of the job too).
  bool print(std::string_view text) {
    const bool took = p_.print(text);
    ok_ = ok_ && took;
    return took;
  }
  // Ends the job: true when the sink took the whole report.
  bool finish() {
    if (!ended_) {
      ended_ = true;
      ok_ = p_.end_print_job() && ok_;
    }
    return ok_;
  }

 private:
  Platform& p_;
  bool ok_ = true;
  bool ended_ = false;
};

// Common start-up options, taken from the front of argv.
struct Options {
  bool headless = false;
  std::string script;  // "" none, "-" standard input
  std::string log;     // "" none
  int scale = 0;       // 0: the largest that fits, at most 3
  bool fullscreen = false;     // start full screen (Alt+Enter and F11 switch)
  bool pixel_perfect = false;  // whole multiples of the screen only
  std::vector<std::string> rest;  // the program's own arguments
};

// Parses --headless/--script/--log/--scale; the remaining arguments go to rest.
Options parse_options(int argc, char** argv);

// Makes the backend the options ask for. Defined in the backends library.
std::unique_ptr<Platform> make_platform(const Options& opts, const std::string& program_name);

// What every program does first, in the game directory (the current one): a write past a file-size limit
// fails instead of ending the program, changes left half-done by a stopped program are finished, and old
// temporaries are removed.
void start_in_game_dir();

// Runs body with a platform from argv, turning ProgramExit into the exit status. Every main uses it
// (after start_in_game_dir).
int run_program(int argc, char** argv, const std::string& program_name,
                const std::function<void(Platform&, const std::vector<std::string>&)>& body);

}  // namespace plat
