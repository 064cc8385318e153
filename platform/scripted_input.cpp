#include "platform/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace plat {

namespace {

struct NamedKey {
  const char* name;
  uint8_t first, second;  // second 0: a one-byte key
};

constexpr NamedKey kNamedKeys[] = {
    {"ENTER", 13, 0}, {"ESC", 27, 0},   {"BACKSPACE", 8, 0}, {"TAB", 9, 0},    {"SPACE", 32, 0},
    {"F1", 0, 59},    {"F2", 0, 60},    {"F3", 0, 61},       {"F4", 0, 62},    {"F5", 0, 63},
    {"F6", 0, 64},    {"F7", 0, 65},    {"F8", 0, 66},       {"F9", 0, 67},    {"F10", 0, 68},
    {"HOME", 0, 71},  {"UP", 0, 72},    {"PGUP", 0, 73},     {"LEFT", 0, 75},  {"RIGHT", 0, 77},
    {"END", 0, 79},   {"DOWN", 0, 80},  {"PGDN", 0, 81},     {"INS", 0, 82},   {"DEL", 0, 83},
    {"CTRL+Z", 26, 0}, {"CTRL+Y", 25, 0},
};

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be a number: "12x" fails because parsing stops before the end, and a
// value too big for int fails too. On failure out may already have been written, so use it only
// after true.
bool parse_int(std::string_view s, int& out) {
  s = trim(s);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::vector<uint8_t> key_bytes_for_name(std::string_view name) {
  // A single character is taken literally before any upper-casing, so "a" gives 97 and "A" gives
  // 65. Longer names match in either case.
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (c >= 32 && c <= 126) return {c};
    return {};
  }
  const std::string u = upper(name);
  for (const NamedKey& k : kNamedKeys) {
    if (u == k.name) {
      if (k.second == 0) return {k.first};
      return {k.first, k.second};
    }
  }
  return {};
}

std::vector<ScriptEvent> parse_script(std::string_view text, const std::string& source) {
  std::vector<ScriptEvent> out;
  int line_no = 0;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Each call throws, so the code after a failed check can rely on the check having held.
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(source + ":" + std::to_string(line_no) + ": " + why + ": " + std::string(line));
    };
    const size_t sp = line.find_first_of(" \t");
    const std::string cmd = upper(line.substr(0, sp));
    // "type" keeps its text exactly, spaces included; only the one separating space goes.
    std::string_view rest;
    if (sp != std::string_view::npos) {
      // The argument is cut from raw, not from the trimmed line, or blanks at the end of typed
      // text would be lost. The search starts at the command so that indentation is skipped: "
      // type  a " finds the blank at index 6 and leaves " a ".
      const size_t raw_sp = raw.find_first_of(" \t", raw.find_first_not_of(" \t"));
      rest = raw.substr(raw_sp + 1);
    }
    ScriptEvent ev;
    ev.line = line_no;
    if (cmd == "KEY") {
      const std::string_view name = rest.empty() ? rest : (trim(rest).empty() ? rest.substr(0, 1) : trim(rest));
      ev.kind = ScriptEvent::Kind::Key;
      ev.bytes = key_bytes_for_name(name);
      if (ev.bytes.empty()) fail("unknown key name");
      out.push_back(ev);
    } else if (cmd == "TYPE") {
      // One event per character, so the program has to take up each one before the next is
      // released, as with separate key lines.
      for (char c : rest) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) fail("type takes printable characters only");
        ScriptEvent k;
        k.kind = ScriptEvent::Kind::Key;
        k.bytes = {u};
        k.line = line_no;
        out.push_back(k);
      }
    } else if (cmd == "MOUSE") {
      const std::string_view r = trim(rest);
      const size_t mid = r.find_first_of(" \t");
      // Y is everything after X, so a third number makes parse_int fail. Values off the screen are
      // accepted here and clamped later by move_to.
      if (mid == std::string_view::npos || !parse_int(r.substr(0, mid), ev.x) || !parse_int(r.substr(mid + 1), ev.y))
        fail("mouse needs X and Y");
      ev.kind = ScriptEvent::Kind::Move;
      out.push_back(ev);
    } else if (cmd == "CLICK") {
      const std::string b = upper(trim(rest));
      ev.kind = ScriptEvent::Kind::Click;
      if (b.empty() || b == "L") ev.button = kLeft;
      else if (b == "R") ev.button = kRight;
      else if (b == "M") ev.button = kMiddle;
      else fail("click takes L, R or M");
      out.push_back(ev);
    } else if (cmd == "WAIT") {
      ev.kind = ScriptEvent::Kind::Wait;
      if (!parse_int(rest, ev.ms) || ev.ms < 0) fail("wait needs a number of milliseconds");
      out.push_back(ev);
    } else if (cmd == "SHOT") {
      ev.kind = ScriptEvent::Kind::Shot;
      ev.file = std::string(trim(rest));
      if (ev.file.empty()) fail("shot needs a file name");
      out.push_back(ev);
    } else {
      fail("unknown script command");
    }
  }
  return out;
}

// -1 means empty and can't be confused with the byte 0 that opens a two-byte key; such a key takes
// two calls.
int InputDevices::pop_key() {
  if (keys_.empty()) return -1;
  const int k = keys_.front();
  keys_.pop_front();
  return k;
}

// Bytes still in keys_ and the buttons in held_ are left as they are.
void InputDevices::reset() {
  shown_ = -1;
  lx1_ = 0;
  lx2_ = kScreenW - 1;
  ly1_ = 0;
  ly2_ = kScreenH - 1;
  x_ = kScreenW / 2;
  y_ = kScreenH / 2;
  presses_ = {};
}

void InputDevices::move_to(int x, int y) {
  x_ = std::clamp(x, lx1_, lx2_);
  y_ = std::clamp(y, ly1_, ly2_);
}

// Ordering the pair first keeps lx1_ <= lx2_, which std::clamp in move_to requires. Given 50 and
// 10 the range is 10 to 50, and a pointer at 60 is pulled back to 50 at once.
void InputDevices::limits_x(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  lx1_ = std::clamp(lo, 0, kScreenW - 1);
  lx2_ = std::clamp(hi, 0, kScreenW - 1);
  move_to(x_, y_);
}

void InputDevices::limits_y(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  ly1_ = std::clamp(lo, 0, kScreenH - 1);
  ly2_ = std::clamp(hi, 0, kScreenH - 1);
  move_to(x_, y_);
}

// Counts add up until taken, while the position is that of the latest press. Button 2 sets the bit
// with value 4 in held_.
void InputDevices::press(int button) {
  if (button < 0 || button > 2) return;
  presses_[button].count++;
  presses_[button].x = x_;
  presses_[button].y = y_;
  held_ |= 1 << button;
}

void InputDevices::release(int button) {
  if (button < 0 || button > 2) return;
  held_ &= ~(1 << button);
}

PressReading InputDevices::take_presses(int button) {
  if (button < 0 || button > 2) return {};
  PressReading r = presses_[button];
  // Only the count is cleared; a later reading with count 0 still carries the place of the last
  // press.
  presses_[button].count = 0;
  return r;
}

void ScriptRunner::add(std::vector<ScriptEvent> events) {
  for (ScriptEvent& e : events) events_.push_back(std::move(e));
  idle_ = false;
}

// Runs waits and shots on the spot and stops at the first event that reaches the devices. With
// "wait 50", "shot a", "key Enter" queued, one call does all three.
void ScriptRunner::release_next() {
  polls_ = 0;
  seen_empty_ = false;
  key_polled_since_release_ = false;
  while (!events_.empty()) {
    ScriptEvent ev = std::move(events_.front());
    events_.pop_front();
    switch (ev.kind) {
      case ScriptEvent::Kind::Wait:
        if (hooks_.wait) hooks_.wait(ev.ms);
        continue;
      case ScriptEvent::Kind::Shot:
        if (hooks_.shot) hooks_.shot(ev.file);
        continue;
      case ScriptEvent::Kind::Key:
        dev_.push_key(ev.bytes);
        current_ = Current::Key;
        // Bytes already in the buffer are read first, so they count too: one waiting byte plus the
        // two of F1 makes 3 reads before the event is taken up.
        key_bytes_left_ = dev_.key_count();
        taken_ = false;
        return;
      case ScriptEvent::Kind::Move:
        // Without a mouse nobody could move it: the line passes unseen.
        if (!dev_.present()) continue;
        dev_.move_to(ev.x, ev.y);
        current_ = Current::Move;
        taken_ = false;
        return;
      case ScriptEvent::Kind::Click:
        if (!dev_.present()) continue;
        dev_.press(ev.button);
        // The button is up again before the program can look, so a scripted click shows in the
        // press count and not in held_.
        dev_.release(ev.button);
        current_ = Current::Click;
        click_button_ = ev.button;
        taken_ = false;
        return;
    }
  }
  // Only waits and shots were left.
  current_ = Current::None;
  // Nothing is pending, so events added later need only an empty answer before they are released.
  taken_ = true;
}

void ScriptRunner::count_poll() {
  if (++polls_ < kIdlePolls) return;
  if (!events_.empty()) {
    // The program keeps polling but never takes this event up (a click where only keys are read):
    // a person would give up on it and go on with the next.
    taken_ = true;
    seen_empty_ = true;
    release_next();
    return;
  }
  idle_ = true;
}

void ScriptRunner::before_key_poll() {
  // Releasing before the poll lets this same poll find the new key. The flag is set afterwards
  // because release_next clears it.
  if (ready()) release_next();
  key_polled_since_release_ = true;
  count_poll();
}

void ScriptRunner::after_key_poll(bool found) {
  // An empty answer before the event is taken up doesn't count, or the next event could overtake
  // it.
  if (!found && taken_) seen_empty_ = true;
}

void ScriptRunner::after_key_read() {
  if (current_ != Current::Key || taken_) return;
  // A two-byte key is taken up only at its second read.
  if (key_bytes_left_ > 0) --key_bytes_left_;
  if (key_bytes_left_ == 0) taken_ = true;
}

void ScriptRunner::before_mouse_poll() {
  // Loops poll the keyboard first; releasing there keeps a click from arriving between a loop's
  // button queries before it has read the pointer. A loop that never asks for keys releases here.
  if (ready() && !key_polled_since_release_) release_next();
  count_poll();
}

void ScriptRunner::after_position_read() {
  if (current_ == Current::Move && !taken_) taken_ = true;
}

void ScriptRunner::after_presses(int button, int count) {
  // Asking for presses also takes up a move, and if the count is 0 the same call marks the input
  // as seen empty. A click needs a query for its own button; asking about another leaves it
  // pending.
  if (current_ == Current::Move && !taken_) taken_ = true;
  if (current_ == Current::Click && !taken_ && button == click_button_ && count > 0) {
    taken_ = true;
    return;
  }
  if (count == 0 && taken_) seen_empty_ = true;
}

// True doesn't promise a key: the released event may be a move or a click, or only waits and shots
// may have run. A blocking read must therefore check the buffer again and loop.
bool ScriptRunner::force_next() {
  taken_ = true;
  seen_empty_ = true;
  if (events_.empty()) return false;
  release_next();
  return true;
}

}  // namespace plat
