/*
 * Hands the launcher to plat::run_program, which supplies the platform and exit status.
 */
#include "launcher/welcome_screen.h"

int main(int argc, char** argv) {
  return plat::run_program(argc, argv, "QET",
                           [](plat::Platform& p, const std::vector<std::string>&) { launcher::run_launcher(p); });
}
