#pragma once
// The keyboard buffer and mouse driver state, and the script that feeds them the way a person would:
// one event at a time, each only after the previous one has been taken up and the program has since
// found the input empty. Shared by both backends (a window can run a script too).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace plat {

struct ScriptEvent {
  enum class Kind { Key, Move, Click, Wait, Shot };
  Kind kind = Kind::Key;
  std::vector<uint8_t> bytes;  // Key: one byte, or 0 and the scan code
  int x = 0, y = 0;            // Move
  int button = kLeft;          // Click
  int ms = 0;                  // Wait
  std::string file;            // Shot
  int line = 0;
};

// The bytes a key name of a script stands for (a printable character, or Enter, Esc, Backspace, Tab,
// Space, F1-F10, Up, Down, Left, Right, PgUp, PgDn, Home, End, Ins, Del); empty when unknown.
std::vector<uint8_t> key_bytes_for_name(std::string_view name);

// Parses script text; a bad line throws std::runtime_error naming source and line.
std::vector<ScriptEvent> parse_script(std::string_view text, const std::string& source);

// Keyboard buffer and mouse driver as the programs see them.
class InputDevices {
 public:
  explicit InputDevices(bool mouse_present) : present_(mouse_present) {}

  void push_key(std::span<const uint8_t> bytes) { keys_.insert(keys_.end(), bytes.begin(), bytes.end()); }
  bool has_key() const { return !keys_.empty(); }
  size_t key_count() const { return keys_.size(); }
  int pop_key();

  bool present() const { return present_; }
  // Driver reset: pointer hidden (counter -1), centred, limits the whole screen, counts cleared.
  void reset();
  void show() {
    if (shown_ < 0) ++shown_;
  }
  void hide() { --shown_; }
  bool visible() const { return shown_ >= 0; }
  int show_counter() const { return shown_; }
  void move_to(int x, int y);
  void limits_x(int lo, int hi);
  void limits_y(int lo, int hi);
  void press(int button);
  void release(int button);
  MouseReading position() const { return {x_, y_, held_}; }
  PressReading take_presses(int button);
  void drop_presses() {
    for (auto& r : presses_) r.count = 0;
  }
  // Presses of all buttons counted and not yet taken.
  int press_total() const { return presses_[0].count + presses_[1].count + presses_[2].count; }

 private:
  std::deque<uint8_t> keys_;
  bool present_;
  int shown_ = -1;
  int x_ = kScreenW / 2, y_ = kScreenH / 2, held_ = 0;
  int lx1_ = 0, lx2_ = kScreenW - 1, ly1_ = 0, ly2_ = kScreenH - 1;
  std::array<PressReading, 3> presses_{};
};

class ScriptRunner {
 public:
  struct Hooks {
    std::function<void(int ms)> wait;
    std::function<void(const std::string& file)> shot;
  };
  // Input polls in a row, with no pause between them, after which the program counts as waiting
  // for a person.
  static constexpr int kIdlePolls = 100000;

  ScriptRunner(InputDevices& dev, Hooks hooks) : dev_(dev), hooks_(std::move(hooks)) {}

  void add(std::vector<ScriptEvent> events);
  bool has_events() const { return !events_.empty(); }
  // The script is used up and the program has polled kIdlePolls times since: nobody will type.
  bool idle() const { return idle_; }

  // The backends call these around each input call.
  void before_key_poll();
  void after_key_poll(bool found);
  void after_key_read();
  void before_mouse_poll();
  void after_position_read();
  void after_presses(int button, int count);
  // A blocking read found nothing: the current event counts as taken up and the next is released.
  // False when nothing is left to release.
  bool force_next();
  void note_pause(int ms) {
    if (ms > 0) polls_ = 0;
  }

 private:
  enum class Current { None, Key, Move, Click };
  InputDevices& dev_;
  Hooks hooks_;
  std::deque<ScriptEvent> events_;
  Current current_ = Current::None;
  bool taken_ = true;
  bool seen_empty_ = false;
  bool key_polled_since_release_ = false;
  size_t key_bytes_left_ = 0;
  int click_button_ = 0;
  int polls_ = 0;
  bool idle_ = false;

  bool ready() const { return taken_ && seen_empty_ && !events_.empty(); }
  void release_next();
  void count_poll();
};

}  // namespace plat
