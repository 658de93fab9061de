#pragma once
// The RegrTable columns as the model-storing code addresses them: one shared
// property per column for the life of the program. "b0", "b1" and "b2" reach
// the columns declared B0, B1, B2, as property names match without regard
// to case.
#include "mk4.h"

namespace RegrColumns {
extern const c4_StringProp ModelList, Species, Depend, Model, Prod, Sample, Minx, Maxx, R2, Mse, b0, b1, b2, Minsaw,
    Nonsaw;
}  // namespace RegrColumns
