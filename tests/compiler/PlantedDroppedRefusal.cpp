// Planted: a value the row refused, its refusal dropped, must not compile,
// whether written into the model or through the sheet.
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"

void plantedDroppedRefusal(WorkTableModel& model, SheetGrid& grid)
{
    model.setValue(0, 1, QStringLiteral("りんご"));
    grid.setCellValue(1, QStringLiteral("りんご"));
}
