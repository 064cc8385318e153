/*
 * Stands in for screen, keyboard, mouse, speaker and clock without real devices. Key and mouse
 * queries flush the log, let the script runner act, read the simulated device and tell the runner
 * the outcome; the runner's hooks call back here to move the virtual clock or take a shot. When
 * the script has nothing left to give, polls and reads leave by throwing ProgramExit, so callers
 * must let that exception through. Milliseconds are the one time base, and ticks and seconds are
 * worked out from them on request.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/files.h"
#include "platform/headless/png_shot.h"

namespace plat {

namespace {

std::string read_script_file(const std::string& path) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the script " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// The extension is compared without regard to case, while the rest of the name keeps its case:
// "C:\BIN\Edit.EXE" gives "Edit". A name that is just ".exe" is too short for the test and stays
// whole.
std::string bare_program_name(const std::string& name) {
  std::string n = name;
  const size_t slash = n.find_last_of("/\\");
  if (slash != std::string::npos) n = n.substr(slash + 1);
  if (n.size() > 4) {
    std::string ext = n.substr(n.size() - 4);
    for (char& c : ext)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == ".exe") n.resize(n.size() - 4);
  }
  return n;
}

std::string log_argument(const std::string& arg) {
  // An empty argument counts as not plain, so it is logged in quotes instead of vanishing from the
  // line.
  bool plain = !arg.empty();
  for (char c : arg) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 32 || u > 126 || c == '"' || c == '\\') plain = false;
  }
  return plain ? arg : quote_for_log(arg);
}

// cfg_ is declared first, so the later initialisers can read it once the argument has been moved
// from.
HeadlessPlatform::HeadlessPlatform(HeadlessConfig cfg)
    : cfg_(std::move(cfg)),
      log_(cfg_.log_path),
      dev_(cfg_.mouse),
      runner_(dev_, ScriptRunner::Hooks{[this](int ms) { advance(ms); }, [this](const std::string& f) { shot(f); }}),
      base_ticks_(cfg_.start_ticks % kTicksPerDay),
      start_dir_(files::current_dir()) {
  // Screen calls the observer before it clips, so text outside the viewport is logged too, with
  // the magnification already held to 1-16.
  screen_.set_text_observer(
      [this](int x, int y, int colour, int magnify, std::string_view s) { log_.text(x, y, colour, magnify, s); });
  if (!cfg_.script_path.empty()) runner_.add(parse_script(read_script_file(cfg_.script_path), cfg_.script_path));
  if (!cfg_.script_text.empty()) runner_.add(parse_script(cfg_.script_text, "script"));
}

void HeadlessPlatform::add_script(std::string_view text) { runner_.add(parse_script(text, "script")); }

void HeadlessPlatform::set_ticks(uint32_t t) {
  // Both bases move together: ticks() counts elapsed time from base_ms_, so time already spent is
  // not added to the new value.
  base_ticks_ = t % kTicksPerDay;
  base_ms_ = now_ms_;
}

void HeadlessPlatform::advance(int ms) {
  // A zero or negative wait leaves the clock alone, since it must not run backwards, but the
  // runner is still told of it.
  if (ms > 0) now_ms_ += static_cast<uint64_t>(ms);
  runner_.note_pause(ms);
  clock_spins_ = 0;
}

void HeadlessPlatform::shot(const std::string& file) {
  log_.flush();
  std::string error;
  if (!write_screen_png(screen_, shot_path(start_dir_, file), error)) throw std::runtime_error("shot: " + error);
  // Logged after the picture is written, so a shot line in the log means the file was made.
  log_.line("shot " + file);
}

void HeadlessPlatform::check_idle() {
  clock_spins_ = 0;
  if (!runner_.idle()) return;
  log_.line("end-of-script");
  throw ProgramExit{3};
}

bool HeadlessPlatform::key_waiting() {
  clock_spins_ = 0;
  log_.flush();
  runner_.before_key_poll();
  const bool found = dev_.has_key();
  runner_.after_key_poll(found);
  // An idle script ends the program here just when no key was found; a last key still in the queue
  // is reported first.
  if (!found) check_idle();
  return found;
}

int HeadlessPlatform::read_key() {
  clock_spins_ = 0;
  log_.flush();
  while (!dev_.has_key()) {
    // Each round makes the script take a further step until a key turns up; a false answer means
    // none can come, and waiting on would never end.
    if (!runner_.force_next()) {
      log_.line("end-of-script");
      throw ProgramExit{3};
    }
  }
  const int k = dev_.pop_key();
  runner_.after_key_read();
  return k;
}

bool HeadlessPlatform::mouse_reset() {
  dev_.reset();
  return cfg_.mouse;
}

MouseReading HeadlessPlatform::mouse_position() {
  clock_spins_ = 0;
  log_.flush();
  runner_.before_mouse_poll();
  const MouseReading r = dev_.position();
  runner_.after_position_read();
  // A position query has no empty answer, so the idle test runs every time, and the reading is
  // lost if it throws.
  check_idle();
  return r;
}

PressReading HeadlessPlatform::mouse_presses(int button) {
  clock_spins_ = 0;
  log_.flush();
  runner_.before_mouse_poll();
  const PressReading r = dev_.take_presses(button);
  runner_.after_presses(button, r.count);
  if (r.count == 0) check_idle();
  return r;
}

void HeadlessPlatform::tone(int hz, int ms) {
  log_.line("tone " + std::to_string(hz) + " " + std::to_string(ms));
  advance(ms);
}

uint32_t HeadlessPlatform::ticks() {
  // The first kIdlePolls calls in a row are free. Holding the counter at that limit keeps it from
  // growing without end and makes the next call cost 1 ms again.
  if (++clock_spins_ > ScriptRunner::kIdlePolls) {
    now_ms_ += 1;
    clock_spins_ = ScriptRunner::kIdlePolls;
  }
  const uint64_t elapsed = now_ms_ - base_ms_;
  // 182 / 10000 is 18.2 ticks a second in whole numbers: 54 ms gives 0 ticks, 55 ms gives 1, 1000
  // ms gives 18.
  return static_cast<uint32_t>((base_ticks_ + elapsed * 182 / 10000) % kTicksPerDay);
}

void HeadlessPlatform::pause_ms(int ms) { advance(ms); }

int HeadlessPlatform::seconds_since_midnight() {
  // The product can pass 32 bits (a late tick count times 86400 is over 10^11), hence the 64-bit
  // step. The call to ticks() counts as a clock poll too.
  return static_cast<int>(static_cast<uint64_t>(ticks()) * 86400 / kTicksPerDay);
}

bool HeadlessPlatform::print(std::string_view text) {
  log_.line("print " + quote_for_log(text));
  return printer_.send(text);
}

void HeadlessPlatform::start_program(const std::string& name, const std::vector<std::string>& args) {
  std::string l = "exec " + bare_program_name(name);
  for (const std::string& a : args) l += " " + log_argument(a);
  log_.line(l);
  log_.flush();
  throw ProgramExit{0};
}

bool HeadlessPlatform::can_start(const std::string& name) {
  const std::string bare = bare_program_name(name);
  return std::find(cfg_.unstartable.begin(), cfg_.unstartable.end(), bare) == cfg_.unstartable.end();
}

}  // namespace plat
