// Picks the backend from the options and runs a program's body, turning its end into a status.
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/file_change.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#ifdef QET_HAVE_SDL
#include "platform/sdl/sdl_platform.h"
#endif

namespace plat {

// Headless wins even in a build with a window backend. Without one, any other run ends in the
// throw below, which run_program reports on stderr as status 1.
std::unique_ptr<Platform> make_platform(const Options& opts, const std::string& program_name) {
  if (opts.headless) {
    HeadlessConfig cfg;
    cfg.script_path = opts.script;
    cfg.log_path = opts.log;
    return std::make_unique<HeadlessPlatform>(std::move(cfg));
  }
#ifdef QET_HAVE_SDL
  return make_sdl_platform(opts, program_name);
#else
  (void)program_name;
  throw std::runtime_error("this build has no window support; run with --headless");
#endif
}

void start_in_game_dir() {
  plat::files::ignore_file_size_signal();
  plat::files::tidy_dir(plat::files::Dir::current());
}

int run_program(int argc, char** argv, const std::string& program_name,
                const std::function<void(Platform&, const std::vector<std::string>&)>& body) {
  std::unique_ptr<Platform> p;
  start_in_game_dir();
  try {
    const Options opts = parse_options(argc, argv);
    p = make_platform(opts, program_name);
    body(*p, opts.rest);
    p->log_line("exit 0");
    p->flush_log();
    return 0;
  } catch (const ProgramExit& e) {
    if (p) {
      p->log_line("exit " + std::to_string(e.status));
      p->flush_log();
    }
    return e.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program_name.c_str(), e.what());
    if (p) {
      p->log_line("exit 1");
      p->flush_log();
    }
    return 1;
  }
}

}  // namespace plat
