// Planted: a result whose outcome is dropped must not compile.
#include "workspace/SheetRebuild.h"

void plantedDroppedOutcome(const Database& work)
{
    InsertLine(work, 2);
}
