#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace plat {

PrinterSink::~PrinterSink() { close(); }

void PrinterSink::close() {
  if (pipe_) ::pclose(pipe_);
  pipe_ = nullptr;
}

void PrinterSink::warn(const std::string& what) {
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "printer: %s\n", what.c_str());
}

bool PrinterSink::send(std::string_view text) {
  const char* env = std::getenv("QET_PRINTER");
  const std::string target = (env && *env) ? env : "PRN.TXT";
  if (target[0] == '|') {
    if (pipe_failed_) return false;
    if (!pipe_) {
      // A printer command that quits early must not kill the program with SIGPIPE.
      std::signal(SIGPIPE, SIG_IGN);
      pipe_ = ::popen(target.c_str() + 1, "w");
      if (!pipe_) {
        pipe_failed_ = true;
        warn("cannot start the printer command " + target.substr(1));
        return false;
      }
    }
    if (std::fwrite(text.data(), 1, text.size(), pipe_) != text.size() || std::fflush(pipe_) != 0) {
      warn("the printer command " + target.substr(1) + " stopped taking text");
      return false;
    }
    return true;
  }
  std::FILE* f = std::fopen(target.c_str(), "ab");
  if (!f) {
    warn("cannot open the printer file " + target + ": " + std::strerror(errno));
    return false;
  }
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    warn("cannot write the printer file " + target);
    return false;
  }
  return true;
}

}  // namespace plat
