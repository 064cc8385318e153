// CLASS FILE IMPORT: unit classes read from a delimited or fixed-field text file.
#include "game/features/features.h"

namespace zano {

void import_classes(Game& g) { (void)g; }

}  // namespace zano
