#pragma once

#include "platform/db/DbResult.h"

#include <QWidget>

#include <optional>

class ChoiceCombo;
class DropDownList;
class EditableCombo;
class NumberEdit;
class Panel3D;
class PictureButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SheetGrid;
class TextField;
class WorkTableModel;
struct StoredProduct;

// The product window: the product master edited as a list in w商品マスタ, a
// card for one product, the product search and the hand-back of a product
// into the quotation's current line.
class Frm商品情報 : public QWidget
{
public:
    Frm商品情報();
    ~Frm商品情報() override;

    // FormInit, Clear商品情報, Read商品マスタ.
    [[nodiscard]] bool Form_Load();

    DbResult FormInit();
    // Each false when a read failed, which has been told; the load stops there.
    [[nodiscard]] bool Clear商品情報();
    [[nodiscard]] bool SetDD();
    void SetCmb();
    [[nodiscard]] bool Read商品マスタ();
    // Replaces the list with the linked application's products.
    void Read商品リンク();
    void Entry商品情報();
    void Delete商品();
    void Clear商品詳細();
    void Entry商品詳細();

    void cmd読込_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    void cmdクリア_Click();
    void cmdリンク参照_Click();
    void cmd商品検索_Click();
    void cmd選択_Click();
    void cmd詳細_Click();
    void cmd閉じる_Click();
    void cmdHint_Click();
    void cmd詳細登録_Click();
    void cmd詳細クリア_Click();
    void cmd詳細閉じる_Click();
    void txt名称_LostFocus();
    void Grid商品マスタ_RowColChange();

private:
    void build();
    void buildCard();
    void connectHandlers();
    void refreshList();
    void showProductOnCard(const std::optional<StoredProduct>& product, bool withName);
    // Moves the list cursor to the product, when the list shows it.
    void goToProduct(const QString& name);
    void setListButtonsEnabled(bool enabled);
    [[nodiscard]] bool busyOrSettle();
    void registerCode(const QString& kind, EditableCombo* combo);

    WorkTableModel* dat商品 = nullptr;
    WorkTableModel* dat品種参照 = nullptr;
    WorkTableModel* dat規格参照 = nullptr;
    WorkTableModel* dat単位参照 = nullptr;
    SheetGrid* Grid商品マスタ = nullptr;
    DropDownList* DD品種 = nullptr;
    DropDownList* DD規格 = nullptr;
    DropDownList* DD単位参照 = nullptr;
    ChoiceCombo* cmb品種選択 = nullptr;
    ChoiceCombo* cmb規格選択 = nullptr;
    QLineEdit* txt登録数 = nullptr;
    Panel3D* CnSyohinMsg = nullptr;
    QLabel* LblSyohinMsg = nullptr;

    QPushButton* cmd読込 = nullptr;
    QPushButton* cmd登録 = nullptr;
    QPushButton* cmd削除 = nullptr;
    QPushButton* cmdクリア = nullptr;
    QPushButton* cmdリンク参照 = nullptr;
    QPushButton* cmd商品検索 = nullptr;
    QPushButton* cmd選択 = nullptr;
    QPushButton* cmd詳細 = nullptr;
    QPushButton* cmd閉じる = nullptr;
    PictureButton* cmdHint = nullptr;

    Panel3D* Cn商品詳細 = nullptr;
    TextField* txt名称 = nullptr;
    EditableCombo* cmb品種 = nullptr;
    EditableCombo* cmb規格 = nullptr;
    NumberEdit* num単価 = nullptr;
    EditableCombo* cmb単位 = nullptr;
    TextField* txt商品ふりがな = nullptr;
    QCheckBox* chk非課税 = nullptr;
    QPushButton* cmd詳細登録 = nullptr;
    QPushButton* cmd詳細クリア = nullptr;
    QPushButton* cmd詳細閉じる = nullptr;

    // The card's price box was changed by the user since it was last filled:
    // only then does the card's store write the price.
    bool m_priceEdited = false;
};
