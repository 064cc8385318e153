#pragma once
// The event log of the test contract: one line per text drawn, tone, exec, print, shot and exit.
// Used by both backends (--log works with a window too).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Quotes a string the log's way: "..." with \" \\ and \xNN (two upper-case hex digits) for
// bytes outside 32-126.
std::string quote_for_log(std::string_view s);

class EventLog {
 public:
  explicit EventLog(const std::string& path = "");  // "" keeps lines in memory only
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void line(std::string_view l);
  // A text drawn exactly where the previous logged text ends (same row, colour and size, nothing
  // logged in between) extends that line, so text typed a character at a time logs as one string.
  void text(int x, int y, int colour, int magnify, std::string_view s);

  const std::vector<std::string>& lines() const { return lines_; }
  bool file_ok() const { return ok_; }

 private:
  struct LastText {
    bool valid = false;
    long long x = 0, y = 0;
    int colour = 0, magnify = 1;
    std::string s;
  };
  std::vector<std::string> lines_;
  std::FILE* f_ = nullptr;
  bool ok_ = true;
  long last_offset_ = -1;  // where the last line starts in the file, for extending it in place
  LastText last_;
  void write_new(const std::string& l);
  void rewrite_last(const std::string& l);
  static std::string text_line(const LastText& t);
};

}  // namespace plat
