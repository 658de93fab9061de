/*
 * Defines the shared RegrTable column properties, each bound to its column name once, when the
 * program starts.
 */
#include "regression/RegressionColumns.h"

namespace RegrColumns {
const c4_StringProp ModelList("ModelList"), Species("Species"), Depend("Depend"), Model("Model"), Prod("Prod"),
    Sample("Sample"), Minx("Minx"), Maxx("Maxx"), R2("R2"), Mse("Mse"), b0("b0"), b1("b1"), b2("b2"), Minsaw("Minsaw"),
    Nonsaw("Nonsaw");
}  // namespace RegrColumns
