#pragma once

#include "platform/widgets/Placement.h"

#include <QString>
#include <QWidget>

class ComboBase;
class DropDownList;
class QLabel;
class QPushButton;
class SheetGrid;
class WorkTableModel;

// Placing the master windows' controls: positions and sizes are the design's,
// in twips of the container.
namespace MasterControls {

using Placement::add;

QLabel* label(QWidget* parent, const QString& caption, double left, double top, double width, double height = 300);
QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption, const QString& toolTip,
                    double left, double top, double width, double height);
WorkTableModel* dataControl(QWidget* window, const QString& name, const QStringList& fields);
DropDownList* dropDown(QWidget* window, const QString& name, WorkTableModel* source, double width);
// A list that takes no typed character: a value is only picked.
void refuseTyping(ComboBase* combo);
// Commits the cell being typed and the pending row, as leaving the grid would.
void settle(SheetGrid* grid);

} // namespace MasterControls
