/*
 * Drives the product dialog over the library state in ModSyohinOvrelta: Form_Load prepares a
 * showing, the filters and kana keys refill the grid through ProductQuery, and the grid, 選択 and
 * マーク hand results back by writing g選択商品 for a single pick or gCodes, gMarkCnt and g品名リスト for
 * ticked rows. g単数選択 decides which, and the mode button flips it at any time.
 */
#include "lookup/product/FrmSyohinOvrelta.h"

#include "lookup/product/ModSyohinOvrelta.h"
#include "lookup/product/ProductQuery.h"
#include "platform/widgets/SearchDialogParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

QString FrmSyohinOvrelta::modeCaption(bool single)
{
    return single ? QStringLiteral("単選択") : QStringLiteral("複　数");
}

FrmSyohinOvrelta::FrmSyohinOvrelta(ModSyohinOvrelta& mod) : m_mod(mod)
{
    setObjectName(QStringLiteral("FrmSyohinOvrelta"));
    setWindowTitle(QStringLiteral("商品検索"));

    build();

    connect(cmd商品検索, &QPushButton::clicked, this, [this] { cmd商品検索_Click(); });
    connect(cmdクリア, &QPushButton::clicked, this, [this] { cmdクリア_Click(); });
    connect(cmd選択, &QPushButton::clicked, this, [this] { cmd選択_Click(); });
    connect(cmd閉じる, &QPushButton::clicked, this, [this] { cmd閉じる_Click(); });
    connect(cmdマーク, &QPushButton::clicked, this, [this] { cmdマーク_Click(); });
    connect(cmd選択モード, &QPushButton::clicked, this, [this] { cmd選択モード_Click(); });
    connect(Grid商品, &QTableView::doubleClicked, this, [this] { Grid商品_DblClick(); });

    // The keys act whichever control has the focus; Esc closes as any QDialog does.
    const std::pair<Qt::Key, void (FrmSyohinOvrelta::*)()> keys[] = {
        {Qt::Key_F5, &FrmSyohinOvrelta::cmd商品検索_Click},
        {Qt::Key_F9, &FrmSyohinOvrelta::cmdクリア_Click},
        {Qt::Key_F10, &FrmSyohinOvrelta::cmd選択_Click}};
    // Each shortcut calls the same handler its button does.
    for (const auto& [key, handler] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, handler);

    resize(940, 640);
}

DbResult FrmSyohinOvrelta::Form_Load()
{
    // FormInit runs first so the mode caption and price format follow the state even when the open
    // fails; clearing and filling the combo lists need the connection and so wait for it.
    FormInit();
    const DbResult opened = m_mod.openData();
    if (!opened)
        return opened;
    Clear商品検索();
    ReadComb();
    return {};
}

void FrmSyohinOvrelta::FormInit()
{
    num商品数->clear();
    cmd選択モード->setText(modeCaption(isTrue(m_mod.g単数選択)));
    m_model.setDecimalMode(isTrue(m_mod.g小数モード));
}

void FrmSyohinOvrelta::Clear商品検索()
{
    InitGrid();
    // Clearing also forgets everything マーク collected so far.
    m_mod.gMarkCnt = 0;
    m_mod.gCodes = QString();
    m_mod.g品名リスト.clear();
    cmb規格->setEditText(QString());
    cmb品種->setEditText(QString());
}

void FrmSyohinOvrelta::InitGrid()
{
    fillGrid({});
    num商品数->clear();
}

void FrmSyohinOvrelta::ReadComb()
{
    const ProductQuery query(m_mod.gSyohinDB());
    for (const auto& [combo, kind] : {std::pair{cmb品種, QStringLiteral("品種")},
                                      std::pair{cmb規格, QStringLiteral("規格")}}) {
        // Refilling the list must not change the filter the user sees.
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(query.codeList(kind));
        // Index -1 leaves no list item chosen, so the restored edit text is exactly what was typed
        // rather than the first code.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

void FrmSyohinOvrelta::ReadData商品参照()
{
    InitGrid();
    fillGrid(ProductQuery(m_mod.gSyohinDB()).byFilters(cmb品種->currentText(), cmb規格->currentText()));
}

void FrmSyohinOvrelta::ReadSansyo(const QString& key)
{
    const SearchingShown searching(Msg検索中, Grid商品);
    InitGrid();
    // A kana search is also narrowed by whatever 品種 and 規格 are typed.
    fillGrid(ProductQuery(m_mod.gSyohinDB()).byKana(key, cmb品種->currentText(), cmb規格->currentText()));
}

void FrmSyohinOvrelta::fillGrid(const ProductRows& found)
{
    m_model.setRows(found.value);
    // The count is the number of rows the query gave.
    num商品数->setText(QString::number(found.value.size()));
    Grid商品->setCurrentIndex(m_model.index(0, ProductGridModel::Name));
}

int FrmSyohinOvrelta::currentRow() const
{
    const QModelIndex current = Grid商品->currentIndex();
    // With no current index the last row of the grid stands in.
    return current.isValid() ? current.row() : m_model.rowCount() - 1;
}

void FrmSyohinOvrelta::pickCurrentRow()
{
    const ProductRow& row = m_model.product(currentRow());
    // A Null price or flag gives 0 and false, never an earlier pick's value.
    m_mod.g選択商品 = {row.名称, row.品種, row.規格, row.単位, row.単価.value_or(Money()),
                      row.非課税.value_or(false), row.ふりがな};
}

void FrmSyohinOvrelta::Get商品チェックマーク()
{
    QString codes = m_mod.gCodes.toString();
    // Marks accumulate: each call adds the ticked rows' names to what earlier calls stored; from
    // empty codes, ticked A and B give ",A,B" and a count of 2.
    int count = m_mod.gMarkCnt.toInt();
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (!m_model.isTicked(row))
            continue;
        const QString name = m_model.product(row).名称.toString();
        codes += QLatin1Char(',') + name;
        m_mod.g品名リスト << name;
        ++count;
    }
    m_mod.gCodes = codes;
    m_mod.gMarkCnt = count;
    num商品数->setText(QString::number(count));
}

void FrmSyohinOvrelta::cmd商品検索_Click()
{
    ReadData商品参照();
    Grid商品->setFocus();
}

void FrmSyohinOvrelta::cmdクリア_Click()
{
    Clear商品検索();
}

void FrmSyohinOvrelta::cmd選択_Click()
{
    if (isTrue(m_mod.g単数選択)) {
        pickCurrentRow();
    } else {
        // 選択 hands back the rows ticked now; what マーク collected is dropped.
        QString codes;
        QStringList names;
        for (int row = 0; row < m_model.rowCount(); ++row) {
            if (!m_model.isTicked(row))
                continue;
            const QString name = m_model.product(row).名称.toString();
            // Here the separator trails: ticked A and B give "A,B," with a count of 2.
            codes += name + QLatin1Char(',');
            names << name;
        }
        m_mod.gCodes = codes;
        m_mod.gMarkCnt = int(names.size());
        m_mod.g品名リスト = names;
    }
    accept();
}

void FrmSyohinOvrelta::cmd閉じる_Click()
{
    reject();
}

void FrmSyohinOvrelta::cmdマーク_Click()
{
    Get商品チェックマーク();
}

void FrmSyohinOvrelta::cmd選択モード_Click()
{
    const bool toSingle = cmd選択モード->text() == modeCaption(false);
    cmd選択モード->setText(modeCaption(toSingle));
    m_mod.g単数選択 = toSingle;
}

void FrmSyohinOvrelta::cmd50_Click(int index)
{
    ReadSansyo(cmd50[index]->text());
}

void FrmSyohinOvrelta::Grid商品_DblClick()
{
    if (isTrue(m_mod.g単数選択)) {
        pickCurrentRow();
        accept();
        return;
    }
    // In multiple mode a double-click ticks or unticks the row and the dialog stays open.
    m_model.toggleTick(currentRow());
}
