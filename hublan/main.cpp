#include "hublan/hublan.h"

int main(int argc, char** argv) { return plat::run_program(argc, argv, "hublan", hublan::hublan_main); }
