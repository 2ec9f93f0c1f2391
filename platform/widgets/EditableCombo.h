#pragma once

#include "platform/widgets/ComboBase.h"

#include <QHash>

class QStringListModel;
class WorkTableModel;

// The stand-in for the platform's combo box: a list the user may also type
// into. Its text is its value; filling the list never changes the text, and
// nothing typed is ever added to the list or completed. Lists of many
// thousand names fill and match without a cost per item.
class EditableCombo : public ComboBase
{
    Q_OBJECT

public:
    explicit EditableCombo(QWidget* parent = nullptr);

    void setText(const QString& text);
    // Replaces the items; the text stays as it was.
    void setItems(const QStringList& items);
    // Shows `column` of a table's rows as the items instead, read as the list
    // shows them; the text stays as it was. The model is its owner's and may
    // serve several combos.
    void setItemSource(WorkTableModel* source, int column);

private:
    // The first row holding each text, built when a text is first looked up.
    int rowOf(const QString& text) const;

    QStringListModel* m_list;
    WorkTableModel* m_source = nullptr;
    QList<QMetaObject::Connection> m_sourceConnections;
    QString m_keptText;
    bool m_signalsWereBlocked = false;
    mutable QHash<QString, int> m_firstRow;
    mutable bool m_rowsKnown = false;
    // Found at filling, so that emptying the text builds no index.
    int m_emptyRow = -1;
};
