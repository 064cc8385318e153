#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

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

using Clock = std::chrono::steady_clock;

Clock::time_point deadline_from_now() {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(print_timeout_seconds()));
}

int ms_until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1000));
}

}  // namespace

double print_timeout_seconds() {
  const char* env = std::getenv("QET_PRINT_TIMEOUT");
  if (env && *env) {
    char* end = nullptr;
    const double v = std::strtod(env, &end);
    if (end && *end == '\0' && std::isfinite(v) && v > 0 && v < 1e6) return v;
  }
  return 30.0;
}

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

bool PrinterSink::start_command(const std::string& command) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return false;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t fa;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, out[1], 2);
  posix_spawnattr_init(&attr);
  // A group of its own, so the command and whatever it starts can be ended together; the signals this
  // program ignores are the command's to handle as usual.
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char sh[] = "/bin/sh", dash_c[] = "-c";
  std::string cmd = command;
  char* argv[] = {sh, dash_c, cmd.data(), nullptr};
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, "/bin/sh", &fa, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  ::close(in[0]);
  ::close(out[1]);
  if (rc != 0) {
    ::close(in[1]);
    ::close(out[0]);
    return false;
  }
  pid_ = pid;
  in_fd_ = in[1];
  output_fd_ = out[0];
  ::fcntl(in_fd_, F_SETFL, ::fcntl(in_fd_, F_GETFL) | O_NONBLOCK);
  ::fcntl(output_fd_, F_SETFL, ::fcntl(output_fd_, F_GETFL) | O_NONBLOCK);
  return true;
}

// The command's own words ("request id is ...") are not ours to show: read and dropped.
void PrinterSink::drain_output() {
  if (output_fd_ < 0) return;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(output_fd_, buf, sizeof buf);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      ::close(output_fd_);
      output_fd_ = -1;
    }
    return;
  }
}

bool PrinterSink::write_command(std::string_view text) {
  // A command that stops taking text for the whole limit is taken for stalled.
  auto deadline = deadline_from_now();
  while (!text.empty()) {
    const ssize_t w = ::write(in_fd_, text.data(), text.size());
    if (w > 0) {
      text.remove_prefix(static_cast<size_t>(w));
      deadline = deadline_from_now();
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno != EAGAIN) return false;
    const int wait = ms_until(deadline);
    if (wait == 0) return false;
    pollfd fds[2] = {{in_fd_, POLLOUT, 0}, {output_fd_, POLLIN, 0}};
    ::poll(fds, output_fd_ >= 0 ? 2 : 1, wait);
    drain_output();
  }
  drain_output();
  return true;
}

bool PrinterSink::finish_command() {
  if (in_fd_ >= 0) ::close(in_fd_);
  in_fd_ = -1;
  const auto deadline = deadline_from_now();
  int status = 0;
  bool exited = false;
  for (;;) {
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_ || (r < 0 && errno != EINTR)) {
      exited = r == pid_;
      break;
    }
    const int wait = ms_until(deadline);
    if (wait == 0) break;
    // Waits on the output while there is one, else in short sleeps: never a busy loop.
    pollfd fd{output_fd_, POLLIN, 0};
    ::poll(&fd, output_fd_ >= 0 ? 1 : 0, output_fd_ >= 0 ? std::min(wait, 50) : std::min(wait, 20));
    drain_output();
  }
  if (!exited && ::waitpid(pid_, &status, WNOHANG) != pid_) {
    // Stalled: the command and everything it started end, politely first.
    ::kill(-pid_, SIGTERM);
    ::kill(pid_, SIGTERM);
    const auto grace = Clock::now() + std::chrono::seconds(2);
    while (::waitpid(pid_, &status, WNOHANG) == 0 && Clock::now() < grace) ::poll(nullptr, 0, 20);
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (output_fd_ >= 0) ::close(output_fd_);
    output_fd_ = -1;
    pid_ = -1;
    warn("the printer command did not finish within " + std::to_string(static_cast<int>(std::ceil(print_timeout_seconds()))) +
         " seconds and was ended");
    return false;
  }
  // Whatever the command left running may keep its output open; this program stops listening now.
  if (output_fd_ >= 0) ::close(output_fd_);
  output_fd_ = -1;
  pid_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PrinterSink::send(std::string_view text) {
  if (failed_) return false;
  if (!out_ && pid_ < 0) {
    const std::string target = file_target();
    if (target[0] == '|') {
      // A printer command that quits early must not kill the program with SIGPIPE.
      std::signal(SIGPIPE, SIG_IGN);
      is_pipe_ = true;
      if (!start_command(target.substr(1))) {
        failed_ = true;
        warn("cannot start the printer command " + target.substr(1));
        return false;
      }
    } else {
      const int fd = open_for_append(target, true);
      out_ = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
      is_pipe_ = false;
      if (!out_) {
        if (fd >= 0) ::close(fd);
        failed_ = true;
        warn("cannot open the printer file " + target + ": " + std::strerror(errno));
        return false;
      }
    }
  }
  const bool ok = is_pipe_ ? write_command(text)
                           : std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0;
  if (!ok) {
    failed_ = true;
    warn(is_pipe_ ? "the printer command stopped taking text" : "cannot write the printer file");
    return false;
  }
  return true;
}

bool PrinterSink::end_job() {
  bool ok = !failed_;
  if (pid_ >= 0) {
    if (!finish_command()) {
      if (ok) warn("the printer command did not take the report");
      ok = false;
    }
  } else if (out_) {
    if (std::fclose(out_) != 0) {
      if (ok) warn("cannot write the printer file");
      ok = false;
    }
  }
  out_ = nullptr;
  failed_ = false;
  return ok;
}

}  // namespace plat
