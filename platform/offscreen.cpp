#include "platform/offscreen.h"

namespace plat {

namespace {

constexpr uint32_t kTicksPerDay = 1573040;
constexpr uint32_t kNoonTicks = 12 * 3600 * 182 / 10;

}  // namespace

OffscreenPlatform::OffscreenPlatform() {
  screen_.set_text_observer(
      [this](int x, int y, int colour, int magnify, std::string_view s) { log_.text(x, y, colour, magnify, s); });
}

void OffscreenPlatform::advance(int ms) {
  if (ms > 0) {
    now_ms_ += static_cast<uint64_t>(ms);
    polls_ = 0;
  }
  clock_spins_ = 0;
  if (pause_observer_) pause_observer_(ms);
}

void OffscreenPlatform::count_idle_poll() {
  clock_spins_ = 0;
  if (++polls_ < kIdlePolls) return;
  log_.line("end-of-script");
  throw ProgramExit{3};
}

bool OffscreenPlatform::key_waiting() {
  if (dev_.has_key()) {
    clock_spins_ = 0;
    return true;
  }
  count_idle_poll();
  return false;
}

int OffscreenPlatform::read_key() {
  clock_spins_ = 0;
  if (!dev_.has_key()) {
    log_.line("end-of-script");
    throw ProgramExit{3};
  }
  polls_ = 0;
  return dev_.pop_key();
}

bool OffscreenPlatform::mouse_reset() {
  dev_.reset();
  return true;
}

MouseReading OffscreenPlatform::mouse_position() {
  count_idle_poll();
  return dev_.position();
}

PressReading OffscreenPlatform::mouse_presses(int button) {
  count_idle_poll();
  return dev_.take_presses(button);
}

void OffscreenPlatform::tone(int hz, int ms) {
  log_.line("tone " + std::to_string(hz) + " " + std::to_string(ms));
  advance(ms);
}

uint32_t OffscreenPlatform::ticks() {
  if (++clock_spins_ > kIdlePolls) {
    now_ms_ += 1;
    clock_spins_ = kIdlePolls;
  }
  return static_cast<uint32_t>((kNoonTicks + now_ms_ * 182 / 10000) % kTicksPerDay);
}

int OffscreenPlatform::seconds_since_midnight() {
  return static_cast<int>(static_cast<uint64_t>(ticks()) * 86400 / kTicksPerDay);
}

}  // namespace plat
