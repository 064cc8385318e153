/*
 * Starts hublan with no arguments and does nothing else itself.
 */
#include "baleway/baleway.h"

namespace baleway {

void baleway_main(plat::Platform& p, const std::vector<std::string>&) { p.exec("hublan", {}); }

}  // namespace baleway
