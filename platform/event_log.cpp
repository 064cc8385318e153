/*
 * Keeps log lines in memory and brings the file up to date with them in blocks. New entries go to
 * the end of lines_, except that a text continuing the previous one extends the last line instead.
 * A flush appends what the file lacks, first going back over its last line if that was extended
 * since. The written count, the offset of that line and the changed flag carry the file's state
 * from one flush to the next.
 */
#include "platform/event_log.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace plat {

std::string quote_for_log(std::string_view s) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "\"";
  out.reserve(s.size() + 2);
  for (char c : s) {
    // A plain char may be signed: byte 0xE9 must count as 233 here, giving the digits 14 and 9 for
    // \xE9, not a negative index.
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
  if (!f_) return;
  flush();
  std::fclose(f_);
}

void EventLog::flush() {
  if (!f_) return;
  if (written_ == lines_.size() && !last_changed_) return;
  size_t from = written_;
  if (last_changed_ && written_ > 0) {
    // The extended line is longer than the old one, so writing over it leaves nothing stale behind.
    if (std::fseek(f_, last_offset_, SEEK_SET) != 0) ok_ = false;
    // With three lines written and the third extended, from is 2, so the third is written again,
    // followed by any newer ones.
    from = written_ - 1;
  }
  std::string block;
  long offset = from == written_ ? std::ftell(f_) : last_offset_;
  for (size_t i = from; i < lines_.size(); ++i) {
    // If the block starts at offset 100 and holds 20 bytes before the last line, that line starts
    // at 120.
    if (i + 1 == lines_.size()) last_offset_ = offset + static_cast<long>(block.size());
    block += lines_[i];
    block += '\n';
  }
  if (std::fwrite(block.data(), 1, block.size(), f_) != block.size() || std::fflush(f_) != 0) ok_ = false;
  written_ = lines_.size();
  last_changed_ = false;
}

std::string EventLog::text_line(const LastText& t) {
  // Built in one string: every text drawn in a headless run comes through here.
  std::string l;
  l.reserve(32 + t.s.size());
  auto number = [&l](long long v) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    l.append(buf, end);
  };
  l += "text ";
  number(t.x);
  l += ' ';
  number(t.y);
  l += ' ';
  number(t.colour);
  l += ' ';
  l += quote_for_log(t.s);
  if (t.magnify != 1) {
    l += " x";
    number(t.magnify);
  }
  return l;
}

void EventLog::line(std::string_view l) {
  // Any other event ends the run of text, so the next text starts a line of its own.
  last_.valid = false;
  lines_.emplace_back(l);
}

void EventLog::text(int x, int y, int colour, int magnify, std::string_view s) {
  if (s.empty()) return;  // nothing drawn, nothing to record
  colour &= 15;
  // Characters are 8 pixels wide times magnify: "AB" at x 100 with magnify 2 ends at 132, so a
  // text at x 132 joins it. last_.x stays at the start of the run while last_.s grows.
  if (last_.valid && !lines_.empty() && y == last_.y && colour == last_.colour && magnify == last_.magnify &&
      x == last_.x + static_cast<long long>(last_.s.size()) * 8 * magnify) {
    last_.s.append(s);
    lines_.back() = text_line(last_);
    if (written_ == lines_.size()) last_changed_ = true;
    return;
  }
  last_ = LastText{true, x, y, colour, magnify, std::string(s)};
  lines_.push_back(text_line(last_));
}

}  // namespace plat
