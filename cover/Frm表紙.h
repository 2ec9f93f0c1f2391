#pragma once

#include "cover/Frm表紙Controls.h"
#include "platform/db/DbResult.h"

#include <QWidget>

// The cover-sheet editor: eight text blocks with their fonts and alignments,
// stored and loaded as named templates, laid out on a page mock-up and
// previewed as the printed page. Each opening starts with the empty design.
class Frm表紙 : public QWidget
{
public:
    Frm表紙();

    // FormInit and Clear表紙. False when the template list could not be
    // bound, which has been told: the window is then not shown.
    [[nodiscard]] bool Form_Load();
    DbResult FormInit();
    void Clear表紙();
    void Read表紙(const QString& name);
    void Entry表紙();
    void Entryレイアウト();
    void Deleteテンプレート();
    void Prev見積表紙();

private:
    // Whether 登録 and レイアウト登録 take effect.
    void setStorable(bool storable);
    void connectHandlers();

    void cmd読込_Click();
    void cmd登録_Click();
    void cmdクリア_Click();
    void cmd表紙名閉じる_Click();
    void cmdテンプレート選択_Click();
    void cmd表紙読込閉じる_Click();
    void cmdFont_Click(int block);
    void cmb位置_Click(int block);
    void cmdHint_Click();

    void cmdレイアウト_Click();
    void Cmdクリア_レイアウト_Click();
    void Cmd閉じる_レイアウト_Click();
    void txtLoc_Dropped(int block);
    void txtLoc_LostFocus(int block);

    QString blockText(int block) const;
    void setBlockText(int block, const QString& text);
    void recompute印字top();
    void focusFirstBlock();

    Frm表紙Controls c;
    qint32 lngLocLeft = 0;
};
