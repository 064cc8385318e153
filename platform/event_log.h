#pragma once
// The event log of the test contract: one line per text drawn, tone, exec, print, shot and exit.
// Used by both backends (--log works with a window too). Lines are kept in memory and written to the
// file in blocks, at flush(): the backends flush when the program waits for input, before a shot, an
// exec and an exit (and the destructor flushes what is left).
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

  // Writes the lines not yet in the file, rewriting the last written one first if a text merged into it.
  void flush();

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
  size_t written_ = 0;          // lines_[0, written_) are in the file
  long last_offset_ = -1;       // where the last written line starts in the file
  bool last_changed_ = false;   // that line was extended after it was written
  LastText last_;
  static std::string text_line(const LastText& t);
};

}  // namespace plat
