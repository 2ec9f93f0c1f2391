/*
 * Creates the dialog's widgets and layouts and assigns the member pointers that the constructor's
 * connections use, so it runs before them. Every widget is created with the dialog as its parent.
 * The table shows m_model in three columns. The search fields sit at the top, the table stretches
 * in the middle, and the status line and buttons are at the bottom.
 */
#include "postal/PostalLookupDialog.h"

#include "platform/widgets/DialogButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit* field(QWidget* parent, const QString& name)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    return f;
}

} // namespace

void PostalLookupDialog::build()
{
    txtZipCode = field(this, QStringLiteral("txtZipCode"));
    txtZipCode->setMaxLength(10);
    txtZipCode->setMaximumWidth(120);
    txtZipCode->setInputMethodHints(Qt::ImhPreferNumbers);
    txtAddress = field(this, QStringLiteral("txtAddress"));
    cmdSearch = dialogButton(this, QStringLiteral("cmdSearch"), QStringLiteral("検索"));

    auto* criteria = new QGridLayout;
    criteria->addWidget(new QLabel(QStringLiteral("郵便番号"), this), 0, 0);
    criteria->addWidget(txtZipCode, 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("住所"), this), 1, 0);
    criteria->addWidget(txtAddress, 1, 1);
    criteria->addWidget(cmdSearch, 1, 2);
    // Only the field column stretches, so the labels and the search button keep their size while
    // the fields widen.
    criteria->setColumnStretch(1, 1);

    m_model.setHorizontalHeaderLabels(
        {QStringLiteral("郵便番号"), QStringLiteral("住所"), QStringLiteral("事業所")});
    gridAddresses = new QTableView(this);
    gridAddresses->setObjectName(QStringLiteral("gridAddresses"));
    gridAddresses->setModel(&m_model);
    // The table is read-only and selects one whole row at a time, so the current index always
    // names a single entry for cmdSelect_Click.
    gridAddresses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridAddresses->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridAddresses->setSelectionMode(QAbstractItemView::SingleSelection);
    gridAddresses->verticalHeader()->hide();
    gridAddresses->setColumnWidth(0, 80);
    gridAddresses->setColumnWidth(1, 340);
    // The last column takes whatever width is left after the fixed widths of the code and address
    // columns.
    gridAddresses->horizontalHeader()->setStretchLastSection(true);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    cmdSelect = dialogButton(this, QStringLiteral("cmdSelect"), QStringLiteral("選択"));
    cmdClose = dialogButton(this, QStringLiteral("cmdClose"), QStringLiteral("閉じる"));
    auto* commands = new QHBoxLayout;
    // The status label takes the spare width, which pushes the two buttons to the right.
    commands->addWidget(lblStatus, 1);
    commands->addWidget(cmdSelect);
    commands->addWidget(cmdClose);

    // Passing this installs the layout on the dialog; the nested layouts are adopted by addLayout.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(gridAddresses, 1);
    layout->addLayout(commands);
}
