#pragma once
// Where printed text goes: the file QET_PRINTER names (default PRN.TXT in the current directory,
// appended), or, when the value starts with '|', the standard input of that command. Text is sent in
// print jobs, one per report: a job opens at its first text and ends with end_job, which tells whether
// the sink took all of it (a command sink runs its command once per job and took it only if it exits 0).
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

  // Whether a job could start now: a file sink whose file opens for appending, a command sink whose
  // command is found and can be started. Nothing is printed.
  static bool ready();
  // Sends text as part of the current job (opening it first). False when the sink refused it, and for
  // the rest of a job once it refused anything.
  bool send(std::string_view text);
  // Ends the current job: the file is closed, the command sees the end of its input and is waited for.
  // True when the whole job was taken (also for a job with nothing in it).
  bool end_job();

 private:
  std::FILE* out_ = nullptr;
  bool is_pipe_ = false;
  bool failed_ = false;  // this job refused something
  bool warned_ = false;
  void warn(const std::string& what);
};

// The sink QET_PRINTER names: "" for the default file, else the variable's value.
std::string printer_target();
// The program a command sink starts: the first word of the command that is not a VAR=value setting.
std::string printer_command_program(std::string_view command);

}  // namespace plat
