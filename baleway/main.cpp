/*
 * Hands the command line and baleway_main to the platform's program runner.
 */
#include "baleway/baleway.h"

int main(int argc, char** argv) { return plat::run_program(argc, argv, "baleway", baleway::baleway_main); }
