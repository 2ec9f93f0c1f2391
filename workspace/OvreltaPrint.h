#pragma once

#include "printing/PrnData.h"

#include <Qt>

class OvreltaParts;

// The print panel of the main window: preview and print of the quotation on screen.
class OvreltaPrint
{
public:
    explicit OvreltaPrint(OvreltaParts& window);

    void cmd印刷_Click();
    void cmdプレビュー_Click();
    void cmd印刷実行_Click();
    void cmd選択閉じる_Click();
    // The paper list takes a choice from its items only: no Delete, no typing.
    void cmb用紙選択_KeyDown(int* key, Qt::KeyboardModifiers modifiers);
    void cmb用紙選択_KeyPress(int* key, Qt::KeyboardModifiers modifiers);

    // Previews, or prints once the user has confirmed; `printDate` false
    // leaves the date off the page.
    void ExecPrn(bool preview, bool printDate);
    // The print record as the controls show it now. Built afresh for every
    // preview or print, so no value of an earlier print can reach this one.
    PrnData SetPrnData見積書A4L() const;

private:
    OvreltaParts& w;
};
