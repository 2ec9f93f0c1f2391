#pragma once

#include "platform/db/DbResult.h"
#include "platform/db/FailureAdvice.h"
#include "platform/message/MessagePresenter.h"

#include <QDir>
#include <QString>

// Tells the user that a search dialog could not open its data file, naming the
// file and what to do about the cause the engine gave; the dialog then does not open.
inline void tellSearchDataNotOpened(const QString& title, const QString& file, const DbResult& failure)
{
    QString text;
    if (file.isEmpty()) {
        text = QStringLiteral("検索するデータファイルが指定されていません。");
    } else {
        const QString shown = QDir::toNativeSeparators(file);
        const QString advice = failureAdvice(failure.failureKind(), {shown});
        text = QStringLiteral("検索するデータファイルを開けませんでした。\n") + (advice.isEmpty() ? shown : advice);
    }
    if (!failure.engineText.isEmpty())
        text += QStringLiteral("\n\n") + failure.engineText;
    messagePresenter().present({title, text, MessageIcon::Critical, MessageButtons::Ok});
}
