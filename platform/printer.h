#pragma once
// Where printed text goes: the file QET_PRINTER names (default PRN.TXT in the current directory,
// appended), or, when the value starts with '|', the standard input of that command (kept open
// until the program ends, so a report is one print job).
#include <cstdio>
#include <string>
#include <string_view>

namespace plat {

class PrinterSink {
 public:
  PrinterSink() = default;
  ~PrinterSink();
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // False (and a message on stderr, once) when the text could not be delivered.
  bool send(std::string_view text);
  // Ends the print job: the command sees the end of its input and is waited for. A program that
  // starts another in its place calls this first, or the command would wait on through the exec.
  void close();

 private:
  std::FILE* pipe_ = nullptr;
  bool pipe_failed_ = false;
  bool warned_ = false;
  void warn(const std::string& what);
};

}  // namespace plat
