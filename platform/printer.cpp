/*
 * Sends report text to a file or to a command's standard input, chosen from the environment when a
 * job's first text arrives. The stream then stays open across sends until the job is ended, which
 * closes it, collects the result and clears the failure state for the next job. After a refusal
 * the rest of that job is turned down without another try. The readiness check works apart from
 * any job and runs no command.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

constexpr const char* kDefaultFile = "PRN.TXT";

// Never empty, so callers can test the first character; in spite of the name the result may be a
// '|' command.
std::string file_target() {
  const std::string t = printer_target();
  return t.empty() ? kDefaultFile : t;
}

bool executable_file(const std::string& path) {
  struct stat st {};
  // Directories usually pass the X_OK test too, so the file type is checked as well.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool program_found(const std::string& prog) {
  if (prog.empty()) return false;
  // A name with a slash is not looked up on PATH, as in a shell.
  if (prog.find('/') != std::string::npos) return executable_file(prog);
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    // An empty entry before a colon, as in ":/bin", means the current directory.
    if (dir.empty()) dir = ".";
    if (executable_file(dir + "/" + prog)) return true;
  }
  return false;
}

// Opens the printer file for appending without ever waiting: a pipe in its place with nobody reading
// fails at once instead of hanging the program.
int open_for_append(const std::string& path, bool create) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (fd < 0) return -1;
  const int flags = ::fcntl(fd, F_GETFL);
  // Non-blocking mode is wanted just for the open; left on, a write to a full pipe would fail
  // instead of waiting.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::string printer_target() {
  const char* env = std::getenv("QET_PRINTER");
  return (env && *env) ? env : "";
}

std::string printer_command_program(std::string_view command) {
  size_t i = 0;
  for (;;) {
    while (i < command.size() && (command[i] == ' ' || command[i] == '\t')) ++i;
    size_t j = i;
    while (j < command.size() && command[j] != ' ' && command[j] != '\t' && command[j] != ';' &&
           command[j] != '|' && command[j] != '<' && command[j] != '>' && command[j] != '&')
      ++j;
    const std::string_view word = command.substr(i, j - i);
    const size_t eq = word.find('=');
    // "LANG=C lp -s" skips "LANG=C" and gives "lp". A slash before the '=' marks a path, so
    // "./a=b" is taken as the program. A skipped word is never empty, so the loop always moves on.
    if (eq != std::string_view::npos && eq > 0 && word.find('/') > eq) {
      i = j;  // an environment setting in front of the command
      continue;
    }
    return std::string(word);
  }
}

PrinterSink::~PrinterSink() { end_job(); }

void PrinterSink::warn(const std::string& what) {
  // One warning for the sink's whole life: end_job does not clear this flag.
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "printer: %s\n", what.c_str());
}

bool PrinterSink::ready() {
  const std::string target = file_target();
  if (target[0] == '|') return program_found(printer_command_program(std::string_view(target).substr(1)));
  int fd = open_for_append(target, false);
  if (fd < 0 && errno == ENOENT) {
    // A file that does not exist yet is ready when it can be made; the check leaves nothing behind.
    fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes the open fail if the file has appeared in the meantime, so the unlink below
    // removes only a file made by this check.
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(target.c_str());
    return true;
  }
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool PrinterSink::send(std::string_view text) {
  if (failed_) return false;
  if (!out_) {
    const std::string target = file_target();
    if (target[0] == '|') {
      // A printer command that quits early must not kill the program with SIGPIPE.
      std::signal(SIGPIPE, SIG_IGN);
      // Output still buffered is written before the command starts, so it comes ahead of anything
      // the command prints.
      std::fflush(nullptr);
      // popen runs a shell, so it can succeed for a command that does not exist; that shows later
      // as a failed write or as exit status 127 in end_job.
      out_ = ::popen(target.c_str() + 1, "w");
      is_pipe_ = true;
      if (!out_) {
        failed_ = true;
        warn("cannot start the printer command " + target.substr(1));
        return false;
      }
    } else {
      const int fd = open_for_append(target, true);
      out_ = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
      is_pipe_ = false;
      if (!out_) {
        // Once fdopen succeeds the stream owns the descriptor; it is closed by hand only when that
        // failed.
        if (fd >= 0) ::close(fd);
        failed_ = true;
        warn("cannot open the printer file " + target + ": " + std::strerror(errno));
        return false;
      }
    }
  }
  // Flushed at every send, so a failure is reported for the text that met it. The stream stays
  // open for end_job to close.
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) {
    failed_ = true;
    warn(is_pipe_ ? "the printer command stopped taking text" : "cannot write the printer file");
    return false;
  }
  return true;
}

bool PrinterSink::end_job() {
  bool ok = !failed_;
  if (out_) {
    if (is_pipe_) {
      // Closing the pipe gives the command its end of input, then waits for it, so this can block
      // as long as the command runs.
      const int status = ::pclose(out_);
      if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (ok) warn("the printer command did not take the report");
        ok = false;
      }
    } else if (std::fclose(out_) != 0) {
      if (ok) warn("cannot write the printer file");
      ok = false;
    }
  }
  out_ = nullptr;
  // Cleared even after a failure, so the next send opens a new job and reads QET_PRINTER again.
  failed_ = false;
  return ok;
}

}  // namespace plat
