#pragma once

#include <QWidget>

class ChoiceCombo;
class Panel3D;
class PictureButton;
class QPushButton;
class SheetGrid;
class WorkTableModel;

// The code-table window: one pick list at a time, edited in the work list
// wコードマスタ and stored back packed to the front of its 99 positions.
class Frmコード : public QWidget
{
public:
    Frmコード();

    // False when the list could not be read: the user has been told.
    [[nodiscard]] bool Form_Load();

    void Clearコード表();
    // Shows the stored list of the chosen kind. Until a read succeeds, 登録 and
    // 行削除 are without effect: the list on screen is not that kind's.
    [[nodiscard]] bool Readコード表();
    void Entryコード表(bool withMessages);
    void LineDelete();

    void cmb区分_Click();
    void cmd読込_Click();
    void cmd登録_Click();
    void cmd行削除_Click();
    void cmdクリア_Click();
    void cmd閉じる_Click();
    void cmdHint_Click();

private:
    void build();
    void connectHandlers();
    void refreshList();

    Panel3D* Container3D1 = nullptr;
    Panel3D* Container3D3 = nullptr;
    Panel3D* Frame3D4 = nullptr;
    ChoiceCombo* cmb区分 = nullptr;
    WorkTableModel* datコード = nullptr;
    SheetGrid* Gridコードマスタ = nullptr;
    QPushButton* cmd読込 = nullptr;
    QPushButton* cmd登録 = nullptr;
    QPushButton* cmd行削除 = nullptr;
    QPushButton* cmdクリア = nullptr;
    QPushButton* cmd閉じる = nullptr;
    PictureButton* cmdHint = nullptr;
};
