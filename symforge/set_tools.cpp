#include "symforge/symforge.h"
namespace symforge {
void set_adjustment_menu(Symforge& s) { (void)s; }
}
