#pragma once

#include "workspace/OvreltaControls.h"

#include <QString>

#include <memory>

class OvreltaHeader;
class OvreltaHistory;
class OvreltaPrint;
class OvreltaSheet;
class OvreltaStore;
class QWidget;

// The main window as its handlers see it: the controls, the window itself,
// the handlers of the other concerns, and the window-wide procedures they run.
// Only the window and its handlers use it; other code sees the window's public face.
class OvreltaParts : public OvreltaControls
{
public:
    virtual QWidget& widget() = 0;
    // Rebuilds the sheet's drop-down tables: "すべて" or one kind.
    virtual void SetDD(const QString& kind) = 0;
    // Empties the workspace; `full` also refills every list and proposes the next number.
    virtual void Clear見積書(bool full) = 0;

    // The named row style of subtotal lines.
    QString styleSyokeiLine;
    // Set when a quantity, unit price or amount is committed in the sheet, and
    // by every edit of the lines or the date that moves the totals; cleared
    // only by recalling a stored quotation. While set, the quoted amount follows the total.
    bool flg明細変更 = false;

    std::unique_ptr<OvreltaSheet> sheet;
    std::unique_ptr<OvreltaStore> store;
    std::unique_ptr<OvreltaHistory> history;
    std::unique_ptr<OvreltaPrint> print;
    std::unique_ptr<OvreltaHeader> header;

protected:
    ~OvreltaParts();
};
