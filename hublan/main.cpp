/*
 * Sets the program's title, then runs hublan_main with the arguments under plat::run_program.
 */
#include "hublan/hublan.h"

int main(int argc, char** argv) {
  return plat::run_program(argc, argv, "hublan", [](plat::Platform& p, const std::vector<std::string>& args) {
    p.set_title("hublan \xE2\x80\x94 main menu");
    hublan::hublan_main(p, args);
  });
}
