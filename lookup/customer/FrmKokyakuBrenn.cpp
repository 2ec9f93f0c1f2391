/*
 * Wires the customer dialog's buttons and grid to its searches; Form_Load must succeed before
 * exec, since every search reads through the library connection it opens. A search replaces the
 * grid's rows and puts the cursor on row 0, and 選択 or a double-click writes that row's 顧客名 into
 * the library state and accepts.
 */
#include "lookup/customer/FrmKokyakuBrenn.h"

#include "lookup/customer/CustomerQuery.h"
#include "lookup/customer/ModKokyakuBrenn.h"
#include "platform/widgets/SearchDialogParts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

FrmKokyakuBrenn::FrmKokyakuBrenn(ModKokyakuBrenn& mod) : m_mod(mod)
{
    setObjectName(QStringLiteral("FrmKokyakuBrenn"));
    setWindowTitle(QStringLiteral("顧客参照"));

    build();

    connect(cmd検索, &QPushButton::clicked, this, [this] { cmd検索_Click(); });
    connect(cmdクリア, &QPushButton::clicked, this, [this] { cmdクリア_Click(); });
    connect(cmd選択, &QPushButton::clicked, this, [this] { Select顧客(); });
    connect(cmd閉じる, &QPushButton::clicked, this, [this] { cmd閉じる_Click(); });
    connect(Grid参照, &QTableView::doubleClicked, this, [this] { Select顧客(); });

    resize(720, 600);
}

// Unloading the dialog closes the library's connection.
FrmKokyakuBrenn::~FrmKokyakuBrenn()
{
    m_mod.closeData();
}

DbResult FrmKokyakuBrenn::Form_Load()
{
    return m_mod.openData();
}

void FrmKokyakuBrenn::Exec顧客検索()
{
    // The braces follow CustomerFilters' field order: phone, reading, name, address.
    fillGrid(CustomerQuery(m_mod.gKokyakuDB())
                 .byFilters({txt電話番号->text(), txtかな->text(), txt顧客名->text(), txt住所1->text()}));
}

void FrmKokyakuBrenn::ReadSansyo(const QString& key)
{
    const SearchingShown searching(Msg検索中, Grid参照);
    fillGrid(CustomerQuery(m_mod.gKokyakuDB()).byKana(key));
}

void FrmKokyakuBrenn::fillGrid(const CustomerRows& found)
{
    m_model.setRows(found.value);
    // Row 0 always exists because the model appends a blank row, so this is the first customer or,
    // with none found, the blank one.
    Grid参照->setCurrentIndex(m_model.index(0, CustomerGridModel::Name));
}

void FrmKokyakuBrenn::Select顧客()
{
    const QModelIndex current = Grid参照->currentIndex();
    m_mod.g顧客名 = current.isValid() ? m_model.customer(current.row()).顧客名.toString() : QString();
    accept();
}

void FrmKokyakuBrenn::cmd検索_Click()
{
    Exec顧客検索();
}

void FrmKokyakuBrenn::cmdクリア_Click()
{
    txt電話番号->setFocus();
}

void FrmKokyakuBrenn::cmd閉じる_Click()
{
    reject();
}
