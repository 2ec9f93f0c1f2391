#pragma once

#include <array>

class ChoiceCombo;
class DateEdit;
class DropDownList;
class EditableCombo;
class LineControl;
class MemoField;
class NumberEdit;
class Panel3D;
class PictureButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;
class SheetGrid;
class TabControl;
class TextField;
class WorkTableModel;

// The controls of the main window, each named as the window knows it (the
// objectName is the same), created and placed by build() as the window's
// design has them. Run-time settings (formats, binding, column layout, seal
// boxes) are the window's FormInit.
struct OvreltaControls
{
    void build(QWidget* window);

    // Frame, tabs and command bar.
    Panel3D* Container3D1 = nullptr;
    TabControl* Tab1 = nullptr;
    Panel3D* Container3D2 = nullptr;
    Panel3D* Container3D3 = nullptr;
    Panel3D* Container3D4 = nullptr;
    QPushButton* cmd閉じる = nullptr;
    QPushButton* cmd登録 = nullptr;
    QPushButton* cmd削除 = nullptr;
    QPushButton* cmdクリア = nullptr;
    QPushButton* cmd印刷 = nullptr;
    QPushButton* cmd顧客 = nullptr;
    QPushButton* cmd商品 = nullptr;
    QPushButton* cmdコード表 = nullptr;
    QPushButton* cmd設定 = nullptr;
    QPushButton* cmd表紙編集 = nullptr;

    // Header.
    PictureButton* cmdBef = nullptr;
    PictureButton* cmdNext = nullptr;
    QLabel* Label13 = nullptr;
    TextField* txtNo = nullptr;
    DateEdit* dt日付 = nullptr;
    MemoField* txt顧客情報 = nullptr;
    PictureButton* cmd郵便 = nullptr;
    EditableCombo* cmb顧客名 = nullptr;
    EditableCombo* cmb敬称 = nullptr;
    QLabel* Lbl件名 = nullptr;
    TextField* txt件名 = nullptr;
    QLabel* lbl有効期限 = nullptr;
    EditableCombo* cmb有効期限 = nullptr;
    QLabel* Lbl支払条件 = nullptr;
    EditableCombo* cmb支払条件 = nullptr;
    QLabel* Lbl受渡場所 = nullptr;
    EditableCombo* cmb受渡場所 = nullptr;
    QLabel* Lbl納期 = nullptr;
    EditableCombo* cmb納期 = nullptr;
    QLabel* lbl合計 = nullptr;
    NumberEdit* num見積金額 = nullptr;
    QLabel* lbl自社名 = nullptr;
    QLabel* lbl自社情報 = nullptr;
    // Line1 … Line8 and 印鑑Line1 … 印鑑Line8.
    std::array<LineControl*, 8> Line{};
    std::array<LineControl*, 8> 印鑑Line{};
    // txt印鑑(0) … txt印鑑(3).
    std::array<TextField*, 4> txt印鑑{};

    // Sheet and its tools.
    QPushButton* cmd標準 = nullptr;
    QPushButton* cmd行削除 = nullptr;
    QPushButton* cmd行挿入 = nullptr;
    QPushButton* cmd小計 = nullptr;
    QPushButton* cmd商品検索 = nullptr;
    PictureButton* cmdHint = nullptr;
    SheetGrid* Grid明細 = nullptr;
    DropDownList* DD商品参照 = nullptr;
    DropDownList* DD品種 = nullptr;
    DropDownList* DD規格 = nullptr;
    DropDownList* DD単位参照 = nullptr;
    DropDownList* DD備考参照 = nullptr;

    // Memo and totals.
    QLabel* Label11 = nullptr;
    MemoField* txtメモ = nullptr;
    QLabel* lbl税抜計 = nullptr;
    NumberEdit* num税抜計 = nullptr;
    QLabel* Lbl消費税 = nullptr;
    NumberEdit* num消費税 = nullptr;
    QLabel* Label28 = nullptr;
    NumberEdit* num調整額 = nullptr;
    QLabel* Label12 = nullptr;
    NumberEdit* num合計 = nullptr;

    // Print panel and the busy panel over the sheet, hidden until needed.
    Panel3D* Cn印刷選択 = nullptr;
    QLabel* Label22 = nullptr;
    QPushButton* cmd印刷実行 = nullptr;
    QPushButton* cmdプレビュー = nullptr;
    QPushButton* cmd選択閉じる = nullptr;
    QCheckBox* chk日付印刷 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label26 = nullptr;
    ChoiceCombo* cmb用紙選択 = nullptr;
    Panel3D* CnEntryMsg = nullptr;
    QLabel* EntryMsg = nullptr;

    // History tab.
    QLabel* Label8 = nullptr;
    EditableCombo* cmb履歴顧客名 = nullptr;
    QLabel* Label9 = nullptr;
    DateEdit* txt開始 = nullptr;
    QLabel* Label1 = nullptr;
    DateEdit* txt終了 = nullptr;
    QLabel* Label15 = nullptr;
    TextField* txt登録数 = nullptr;
    SheetGrid* Grid履歴リスト = nullptr;
    Panel3D* Container3D6 = nullptr;
    QPushButton* cmd読込 = nullptr;
    QPushButton* cmd履歴削除 = nullptr;
    QPushButton* cmd履歴クリア = nullptr;
    QPushButton* cmd見積書 = nullptr;
    PictureButton* cmdHint2 = nullptr;
    Panel3D* CnRirekiMsg = nullptr;
    QLabel* lblRirekiMsg = nullptr;

    // Data controls: the work tables the grids and drop-downs show.
    WorkTableModel* wkDat = nullptr;
    WorkTableModel* dat履歴 = nullptr;
    WorkTableModel* dat商品参照 = nullptr;
    // The customer names both name combos list, read as they are shown.
    WorkTableModel* customerNames = nullptr;
    WorkTableModel* dat品種参照 = nullptr;
    WorkTableModel* dat規格参照 = nullptr;
    WorkTableModel* dat備考参照 = nullptr;
    WorkTableModel* dat単位参照 = nullptr;

private:
    void buildCommandBar();
    void buildHeader();
    void buildSheet(QWidget* window);
    void buildTotals();
    void buildPanels();
    void buildHistory();
};
