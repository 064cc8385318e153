#pragma once
// Where printed text goes: the file QET_PRINTER names (default PRN.TXT in the current directory,
// appended), or, when the value starts with '|', the standard input of that command. Text is sent in
// print jobs, one per report: a job opens at its first text and ends with end_job, which tells whether
// the sink took all of it (a command sink runs its command once per job and took it only if it exits 0).
// A command runs in a process group of its own; its output is read and dropped, and one that has not
// exited QET_PRINT_TIMEOUT seconds (default 30) after its report was written, or that stops taking text
// for as long, is ended with its whole group and counts as refusing the job.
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
  std::FILE* out_ = nullptr;  // the printer file
  // The printer command: its process (group), its input and its merged output.
  int pid_ = -1;
  int in_fd_ = -1;
  int output_fd_ = -1;
  bool is_pipe_ = false;
  bool start_command(const std::string& command);
  bool write_command(std::string_view text);
  bool finish_command();
  void drain_output();
  bool failed_ = false;  // this job refused something
  bool warned_ = false;
  void warn(const std::string& what);
};

// The sink QET_PRINTER names: "" for the default file, else the variable's value.
std::string printer_target();
// The limit in seconds a printer command gets to finish: QET_PRINT_TIMEOUT when it is a positive number,
// else 30.
double print_timeout_seconds();
// The program a command sink starts: the first word of the command that is not a VAR=value setting.
std::string printer_command_program(std::string_view command);

}  // namespace plat
