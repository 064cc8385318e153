/*
 * Program entry, which hands symforge_main to the platform's runner and returns its result.
 */
#include "symforge/symforge.h"

int main(int argc, char** argv) { return plat::run_program(argc, argv, "symforge", symforge::symforge_main); }
