/*
 * Hands the command line and zano::zano_main to the platform layer and returns its result.
 */
#include "game/core/command_loop.h"
#include "platform/platform.h"

int main(int argc, char** argv) { return plat::run_program(argc, argv, "ZANO", zano::zano_main); }
