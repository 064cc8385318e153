#include "symforge/symforge.h"
namespace symforge {
void colour_copy_tool(Symforge& s) { (void)s; }
}
