#pragma once

#include "platform/message/MessagePresenter.h"

#include <QDir>
#include <QString>

// Tells the user that a search dialog could not open its data file, naming the
// file and what to do; the dialog then does not open.
inline void tellSearchDataNotOpened(const QString& title, const QString& file, const QString& engineText)
{
    QString text = file.isEmpty()
        ? QStringLiteral("検索するデータファイルが指定されていません。")
        : QStringLiteral("検索するデータファイルを開けませんでした。\n%1").arg(QDir::toNativeSeparators(file));
    text += QStringLiteral("\n\nファイルがその場所にあり、読み取りが許可されているかを確かめてから、もう一度検索してください。");
    if (!engineText.isEmpty())
        text += QStringLiteral("\n\n") + engineText;
    messagePresenter().present({title, text, MessageIcon::Critical, MessageButtons::Ok});
}
