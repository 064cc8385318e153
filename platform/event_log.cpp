#include "platform/event_log.h"

#include <cstdio>
#include <stdexcept>

namespace plat {

std::string quote_for_log(std::string_view s) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 32 || u > 126) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

EventLog::EventLog(const std::string& path) {
  if (path.empty()) return;
  f_ = std::fopen(path.c_str(), "w");
  if (!f_) throw std::runtime_error("cannot write the log file " + path);
}

EventLog::~EventLog() {
  if (f_) std::fclose(f_);
}

void EventLog::write_new(const std::string& l) {
  lines_.push_back(l);
  if (!f_) return;
  last_offset_ = std::ftell(f_);
  if (std::fputs(l.c_str(), f_) < 0 || std::fputc('\n', f_) == EOF || std::fflush(f_) != 0) ok_ = false;
}

void EventLog::rewrite_last(const std::string& l) {
  lines_.back() = l;
  if (!f_ || last_offset_ < 0) return;
  // The extended line is longer than the old one, so writing over it leaves nothing stale behind.
  if (std::fseek(f_, last_offset_, SEEK_SET) != 0 || std::fputs(l.c_str(), f_) < 0 || std::fputc('\n', f_) == EOF ||
      std::fflush(f_) != 0)
    ok_ = false;
}

std::string EventLog::text_line(const LastText& t) {
  std::string l = "text " + std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.colour) + " " +
                  quote_for_log(t.s);
  if (t.magnify != 1) l += " x" + std::to_string(t.magnify);
  return l;
}

void EventLog::line(std::string_view l) {
  last_.valid = false;
  write_new(std::string(l));
}

void EventLog::text(int x, int y, int colour, int magnify, std::string_view s) {
  if (s.empty()) return;  // nothing drawn, nothing to record
  colour &= 15;
  if (last_.valid && !lines_.empty() && y == last_.y && colour == last_.colour && magnify == last_.magnify &&
      x == last_.x + static_cast<long long>(last_.s.size()) * 8 * magnify) {
    last_.s.append(s);
    rewrite_last(text_line(last_));
    return;
  }
  last_ = LastText{true, x, y, colour, magnify, std::string(s)};
  write_new(text_line(last_));
}

}  // namespace plat
