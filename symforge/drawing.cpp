#include "symforge/symforge.h"
namespace symforge {
void fill_in_all_square_colors(Symforge& s, int level) { (void)s; (void)level; }
}
