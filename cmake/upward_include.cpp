// Compiled against model/ alone by the layer_includes test, which expects exactly one error.
// The layers below model/ are found:
#include "imaging/dib.h"
#include "model/item.h"

// the layer above it is not, and the compiler stops here.
#include "gfx/bitmap.h"
