#pragma once

#include "printing/表紙文字情報.h"

#include <array>

class LayoutBox;
class Panel3D;
class PictureButton;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class SheetGrid;
class TextField;
class WorkTableModel;

// The controls of the cover-sheet editor, placed as designed (twips / 15).
struct Frm表紙Controls
{
    void build(QWidget* window);

    Panel3D* Container3D1 = nullptr;
    Panel3D* Container3D3 = nullptr;
    QLabel* lblテンプレート名 = nullptr;
    PictureButton* cmdHint = nullptr;

    // Blocks 0 to 7: the text box (a one-line field, or a memo for the two
    // company-information blocks), the font list, the font button and the alignment list.
    std::array<QWidget*, CoverSheet::kBlocks> txt{};
    std::array<QComboBox*, CoverSheet::kBlocks> cmb文字情報{};
    std::array<QPushButton*, CoverSheet::kBlocks> cmdFont{};
    std::array<QComboBox*, CoverSheet::kBlocks> cmb位置{};

    QPushButton* cmd読込 = nullptr;
    QPushButton* cmd登録 = nullptr;
    QPushButton* cmd削除 = nullptr;
    QPushButton* cmdレイアウト = nullptr;
    QPushButton* cmdクリア = nullptr;
    QPushButton* cmdプレビュー = nullptr;
    QPushButton* cmd閉じる = nullptr;

    Panel3D* Cn登録 = nullptr;
    TextField* txtテンプレート名 = nullptr;
    QPushButton* cmd登録実行 = nullptr;
    QPushButton* cmd表紙名閉じる = nullptr;

    Panel3D* Cn読込 = nullptr;
    WorkTableModel* datテンプレート表示 = nullptr;
    SheetGrid* Grid印プレート名 = nullptr;
    QPushButton* cmdテンプレート選択 = nullptr;
    QPushButton* cmd表紙読込閉じる = nullptr;

    Panel3D* Cn表紙レイアウト = nullptr;
    Panel3D* Container3D4 = nullptr;
    std::array<LayoutBox*, CoverSheet::kBlocks> txtLoc{};
    QPushButton* Cmd登録_レイアウト = nullptr;
    QPushButton* Cmdクリア_レイアウト = nullptr;
    QPushButton* Cmd閉じる_レイアウト = nullptr;

private:
    void buildBlocks();
    void buildButtonBar();
    void buildSavePanel(QWidget* window);
    void buildLoadPanel(QWidget* window);
    void buildLayoutPanel(QWidget* window);
};
