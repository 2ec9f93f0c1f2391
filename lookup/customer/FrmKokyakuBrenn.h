#pragma once

#include "lookup/customer/CustomerGridModel.h"
#include "platform/db/DbResult.h"

#include <QDialog>

#include <array>

class ModKokyakuBrenn;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

// The modal customer search dialog. It lists customers by up to four filters
// or by the first kana of their reading, and writes the name of the row
// picked into the library state. It holds the library's connection from its
// load until it closes.
class FrmKokyakuBrenn : public QDialog
{
public:
    static constexpr int kKanaKeys = 50;

    explicit FrmKokyakuBrenn(ModKokyakuBrenn& mod);
    ~FrmKokyakuBrenn() override;

    // Opens the library's connection; a data file that cannot be opened is
    // returned and the dialog must not be shown.
    DbResult Form_Load();

    void Exec顧客検索();
    void ReadSansyo(const QString& key);
    void Select顧客();

    void cmd検索_Click();
    void cmdクリア_Click();
    void cmd閉じる_Click();

    const CustomerGridModel& gridModel() const { return m_model; }

private:
    void build();
    void fillGrid(const CustomerRows& found);

    ModKokyakuBrenn& m_mod;
    CustomerGridModel m_model;

    QLineEdit* txt電話番号;
    QLineEdit* txtかな;
    QLineEdit* txt顧客名;
    QLineEdit* txt住所1;
    QPushButton* cmd検索;
    QPushButton* cmdクリア;
    QPushButton* cmd選択;
    QPushButton* cmd閉じる;
    std::array<QPushButton*, kKanaKeys> cmd50{};
    QTableView* Grid参照;
    QFrame* Msg検索中;
};
