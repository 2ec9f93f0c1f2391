#pragma once

#include "lookup/product/ProductGridModel.h"
#include "platform/db/DbResult.h"

#include <QDialog>

#include <array>

class ModSyohinOvrelta;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The modal product search dialog. It lists products by 品種 and 規格 or by
// the first kana of their reading, lets the user pick one product or tick
// several, writes the outcome into the library state and closes.
class FrmSyohinOvrelta : public QDialog
{
public:
    static constexpr int kKanaKeys = 50;

    explicit FrmSyohinOvrelta(ModSyohinOvrelta& mod);

    // Prepares a showing: mode and price format from the state, the library's
    // connection, an empty list and filters, fresh pick lists. A data file
    // that cannot be opened is returned and the dialog must not be shown.
    DbResult Form_Load();

    void cmd商品検索_Click();
    void cmdクリア_Click();
    void cmd選択_Click();
    void cmd閉じる_Click();
    void cmdマーク_Click();
    void cmd選択モード_Click();
    void cmd50_Click(int index);
    void Grid商品_DblClick();

    const ProductGridModel& gridModel() const { return m_model; }

private:
    // The caption of cmd選択モード for single or multiple selection.
    static QString modeCaption(bool single);
    void build();
    void FormInit();
    void Clear商品検索();
    void InitGrid();
    void ReadComb();
    void ReadData商品参照();
    void Get商品チェックマーク();
    void ReadSansyo(const QString& key);
    void fillGrid(const ProductRows& found);
    void pickCurrentRow();
    int currentRow() const;

    ModSyohinOvrelta& m_mod;
    ProductGridModel m_model;

    QTableView* Grid商品;
    QComboBox* cmb品種;
    QComboBox* cmb規格;
    QPushButton* cmd商品検索;
    QPushButton* cmdクリア;
    QPushButton* cmd選択;
    QPushButton* cmd閉じる;
    QPushButton* cmdマーク;
    QPushButton* cmd選択モード;
    QLineEdit* num商品数;
    std::array<QPushButton*, kKanaKeys> cmd50{};
    QFrame* Msg検索中;
};
