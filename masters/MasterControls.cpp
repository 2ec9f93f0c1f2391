/*
 * Helpers that build the controls of the master windows. Labels and buttons are handed to
 * Placement with the design's twip positions. A named WorkTableModel serves as a window's data
 * control, and a DropDownList is bound to that model. Two helpers change how a combo or grid
 * behaves after it has been built.
 */
#include "masters/MasterControls.h"

#include "platform/widgets/ComboBase.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"

#include <QLabel>
#include <QPushButton>

namespace MasterControls {

QLabel* label(QWidget* parent, const QString& caption, double left, double top, double width, double height)
{
    // The empty object name leaves every label unnamed; only buttons and data controls get names.
    return Placement::label(parent, {}, caption, left, top, width, height);
}

QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption, const QString& toolTip,
                    double left, double top, double width, double height)
{
    return Placement::button(parent, objectName, caption, toolTip, left, top, width, height);
}

WorkTableModel* dataControl(QWidget* window, const QString& name, const QStringList& fields)
{
    // Parenting the model to the window ties its lifetime to that window.
    auto* model = new WorkTableModel(fields, window);
    model->setObjectName(name);
    return model;
}

DropDownList* dropDown(QWidget* window, const QString& name, WorkTableModel* source, double width)
{
    auto* list = new DropDownList(window);
    list->setObjectName(name);
    list->setDataSource(source);
    list->setColumnHeadersVisible(false);
    // The drop-down shows a single headerless column, whose design width is converted by twips.
    list->setColumnWidth(0, twips(width));
    return list;
}

void refuseTyping(ComboBase* combo)
{
    // Input-method composition does not pass through keyDown, so it is switched off as well.
    combo->setAttribute(Qt::WA_InputMethodEnabled, false);
    QObject::connect(combo, &ComboBase::keyDown, combo, [](int* key, Qt::KeyboardModifiers) {
        // Qt codes below Key_Escape are character keys, so typed characters and Backspace are
        // zeroed, which drops the key. Arrows, Enter and Escape still pass.
        if (*key < Qt::Key_Escape || *key == Qt::Key_Backspace)
            *key = 0;
    });
}

void settle(SheetGrid* grid)
{
    // A row can stay pending after its cell edit has ended, so both cases are checked; a grid
    // without a data source is only checked for editing.
    if (grid->isEditing() || (grid->dataSource() && grid->dataSource()->hasPendingRow()))
        (void)grid->commitRow(); // a row not written is told through commitFailed and stays pending
}

} // namespace MasterControls
