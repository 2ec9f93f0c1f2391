#pragma once

#include <QWidget>

class EditableCombo;
class MemoField;
class Panel3D;
class PictureButton;
class QLabel;
class QPushButton;
class SheetGrid;
class TextField;
class WorkTableModel;

// The customer window: the customer master copied into the work list, edited
// there and written back on 登録; the card shows one row as a form. It hands
// the current customer to the quotation and then unloads.
class Frm顧客情報 : public QWidget
{
public:
    Frm顧客情報();
    ~Frm顧客情報() override;

    // Binds the list, clears it and loads the whole master.
    // False when a read failed, which has been told; the load stops there.
    [[nodiscard]] bool Form_Load();

    [[nodiscard]] bool Clear顧客情報();
    [[nodiscard]] bool Read顧客マスタ();
    // Replaces the list with the linked application's customers.
    void Read顧客リンク();
    void Entry顧客情報();
    void Delete顧客();
    void cmdクリア_Click();
    [[nodiscard]] bool Read顧客区分();
    [[nodiscard]] bool Read敬称();
    void Clear詳細();
    void Entry詳細();

    void cmd顧客_Click();
    void cmd詳細_Click();
    void cmd詳細閉じる_Click();
    void cmd郵便_Click();
    void cmd選択_Click();
    void cmdHint_Click();
    void cmb顧客区分_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The grid's columns.
    enum Column { Check, Name, Info, Reading, Title, Category };

    void build();
    void buildCard();
    void connectHandlers();
    void connectKeys();
    void refreshList();
    // The reloaded list and its count.
    void showList();
    // Commits the grid's pending row; false when it cannot be written.
    [[nodiscard]] bool commitGrid();

    WorkTableModel* dat顧客 = nullptr;
    SheetGrid* Grid顧客マスタ = nullptr;
    EditableCombo* cmb顧客区分選択 = nullptr;
    TextField* txtかな検索 = nullptr;
    TextField* txt登録数 = nullptr;
    Panel3D* CnKokyakuMsg = nullptr;
    QLabel* LblKokyakuMsg = nullptr;

    QPushButton* cmd読込 = nullptr;
    QPushButton* cmd顧客 = nullptr;
    QPushButton* cmd登録 = nullptr;
    QPushButton* cmd削除 = nullptr;
    QPushButton* cmdクリア = nullptr;
    QPushButton* cmd詳細 = nullptr;
    QPushButton* cmdリンク参照 = nullptr;
    QPushButton* cmd選択 = nullptr;
    QPushButton* cmd閉じる = nullptr;
    PictureButton* cmdHint = nullptr;

    Panel3D* Cn詳細 = nullptr;
    TextField* txt顧客名 = nullptr;
    TextField* txtふりがな = nullptr;
    EditableCombo* cmb顧客区分 = nullptr;
    EditableCombo* cmb敬称 = nullptr;
    MemoField* txt顧客情報 = nullptr;
    PictureButton* cmd郵便 = nullptr;
    QPushButton* cmd詳細登録 = nullptr;
    PictureButton* cmd詳細クリア = nullptr;
    QPushButton* cmd詳細閉じる = nullptr;
    int m_keyDownIn敬称 = 0;
};
