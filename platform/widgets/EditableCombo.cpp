#include "platform/widgets/EditableCombo.h"

#include "platform/widgets/WorkTableModel.h"

#include <QListView>
#include <QStringListModel>

EditableCombo::EditableCombo(QWidget* parent) : ComboBase(parent), m_list(new QStringListModel(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Without duplicates allowed, Enter would replace the typed text by an
    // item that matches it regardless of case.
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    setMaxVisibleItems(8);
    setModel(m_list);
    // The popup lays out only the rows it shows.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
}

void EditableCombo::setText(const QString& text)
{
    setCurrentIndex(rowOf(text));
    setEditText(text);
}

void EditableCombo::setItems(const QStringList& items)
{
    const QString kept = currentText();
    const QSignalBlocker blocker(this);
    if (!m_list) {
        // The combo may have deleted its own list when the source replaced it.
        for (const QMetaObject::Connection& c : std::as_const(m_sourceConnections))
            disconnect(c);
        m_sourceConnections.clear();
        m_list = new QStringListModel(this);
        m_source = nullptr;
        setModel(m_list);
        setModelColumn(0);
    }
    m_list->setStringList(items);
    m_firstRow.clear();
    m_rowsKnown = false;
    m_emptyRow = int(items.indexOf(QString()));
    setCurrentIndex(-1);
    setEditText(kept);
}

void EditableCombo::setItemSource(WorkTableModel* source, int column)
{
    const QString kept = currentText();
    const QSignalBlocker blocker(this);
    for (const QMetaObject::Connection& c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_source = source;
    setModel(source);
    setModelColumn(column);
    m_list = nullptr;
    // Rows read again, taken out or put in keep the text and select no row, as
    // setItems does: the combo itself would move to a neighbouring row and
    // show its text.
    const auto keepText = [this] {
        m_keptText = currentText();
        m_signalsWereBlocked = blockSignals(true);
    };
    const auto restoreText = [this] {
        setCurrentIndex(-1);
        setEditText(m_keptText);
        blockSignals(m_signalsWereBlocked);
    };
    m_sourceConnections = {connect(source, &QAbstractItemModel::modelAboutToBeReset, this, keepText),
                           connect(source, &QAbstractItemModel::modelReset, this, restoreText),
                           connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, keepText),
                           connect(source, &QAbstractItemModel::rowsRemoved, this, restoreText),
                           connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, keepText),
                           connect(source, &QAbstractItemModel::rowsInserted, this, restoreText)};
    setCurrentIndex(-1);
    setEditText(kept);
}

int EditableCombo::rowOf(const QString& text) const
{
    if (m_source)
        return m_source->firstRowHolding(modelColumn(), text);
    if (text.isEmpty())
        return m_emptyRow;
    if (!m_rowsKnown) {
        const QStringList items = m_list->stringList();
        m_firstRow.reserve(items.size());
        for (int row = int(items.size()) - 1; row >= 0; --row)
            m_firstRow.insert(items.at(row), row);
        m_rowsKnown = true;
    }
    return m_firstRow.value(text, -1);
}
