#include "core/TypedCode.h"

#include "core/AutoEntryコード.h"
#include "core/MsgDisp.h"
#include "core/UserAction.h"
#include "platform/widgets/BusyPanel.h"

void registerTypedCode(const QString& kind, const QString& value, QWidget* panel, QLabel* label,
                       const std::function<void()>& written)
{
    // A field left while the main window unloads has no data file to go to.
    if (!dbData.isOpen() || !registersCode(kind, liveSettings()))
        return;
    const UserAction action;
    AutoEntryResult entry;
    {
        const BusyPanel busy(panel, label, QStringLiteral("登録中です････"));
        entry = AutoEntryコード(kind, value, liveSettings());
        if (entry.written && written)
            written();
    }
    if (!entry.result)
        MsgDispFailure(QStringLiteral("%1「%2」をコード表に登録").arg(kind, value), entry.result);
}
