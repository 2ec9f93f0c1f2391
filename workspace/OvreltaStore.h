#pragma once

#include "workspace/QuotationHeader.h"
#include "workspace/QuotationNumber.h"

#include <QtGlobal>

#include <optional>

class OvreltaParts;

// Storing, recalling, stepping through and deleting quotations from the main window.
class OvreltaStore
{
public:
    explicit OvreltaStore(OvreltaParts& window);

    void cmd登録_Click();
    // True when number, date and customer are filled; else tells the first
    // empty one and puts the focus there.
    [[nodiscard]] bool EntryCheck();
    [[nodiscard]] bool totalShown();
    void Entry見積書(qint32 number);

    void txtNo_KeyDown(int* key, Qt::KeyboardModifiers modifiers);
    void txtNo_LostFocus();
    void cmdBef_Click();
    void cmdNext_Click();
    // Recalls the quotation whose number is in txtNo, whether or not it is
    // the one on screen: opening a listed quotation shows it as stored.
    void Read見積書();

    void cmd削除_Click();
    void Delete見積書();

private:
    // The number in txtNo, or the numeric-only message with the field emptied and focused.
    std::optional<qint32> numberOrRefuse();
    // Puts the step's number into txtNo and recalls it when the step says so.
    void step(const std::optional<QuotationNumber::Step>& to);
    // Clears the workspace after a store or delete, under the busy panel and
    // within the action's wait for a lock.
    void clearAfterStore();
    QuotationHeader headerOnScreen(qint32 number) const;
    void showHeader(const QuotationHeader& header);

    OvreltaParts& w;
    // The number last proposed or recalled: the quotation on screen belongs
    // to it, so leaving txtNo with it again must not reload and lose edits.
    std::optional<qint32> m_shown;
};
