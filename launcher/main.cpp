#include "launcher/saved_game_opening.h"

int main(int argc, char** argv) {
  return plat::run_program(argc, argv, "QET", launcher::launcher_main);
}
