#pragma once

class OvreltaParts;

// The history tab: reading the stored quotations with filters, opening and deleting them.
class OvreltaHistory
{
public:
    explicit OvreltaHistory(OvreltaParts& window);

    void cmd読込_Click();
    void Read見積履歴();
    void cmd履歴削除_Click();
    void Delete履歴();
    void cmd見積書_Click();
    void Grid履歴リスト_DblClick();
    void Grid履歴リスト_LostFocus();

private:
    OvreltaParts& w;
};
