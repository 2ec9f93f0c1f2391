/*
 * Turns a failure kind into advice for the user and lists the files concerned below it, one per
 * line.
 */
#include "platform/db/FailureAdvice.h"

namespace {

QString advice(DbFailure failure)
{
    switch (failure) {
    case DbFailure::ReadOnly:
        return QStringLiteral("ファイルが読み取り専用か、書き込みが許可されていません。"
                              "次のファイルとそのフォルダーに書き込めるようにしてから、やり直してください。");
    case DbFailure::Full:
        return QStringLiteral("ディスクに空きがありません。次のファイルのあるディスクで不要なファイルを削除して"
                              "空きを作ってから、やり直してください。");
    case DbFailure::Busy:
        return QStringLiteral("ファイルを他のプログラムが使っています。次のファイルを使っているプログラムを終了してから、"
                              "やり直してください。");
    case DbFailure::CannotOpen:
        return QStringLiteral("ファイルを開けません。次のファイルとそのフォルダーがあり、読み書きできることを確かめてから、"
                              "やり直してください。");
    case DbFailure::Damaged:
        return QStringLiteral("ファイルが壊れているか、このプログラムのデータファイルではありません。"
                              "次のファイルを控えから戻してから、やり直してください。");
    case DbFailure::None:
    case DbFailure::Other:
        break;
    }
    return {};
}

} // namespace

QString failureAdvice(DbFailure failure, const QStringList& files)
{
    const QString text = advice(failure);
    // None and Other have no advice, and then the files are not shown either. For Full with files
    // a and b the result is the advice, a newline, a, a newline, b.
    if (text.isEmpty() || files.isEmpty())
        return text;
    return text + QLatin1Char('\n') + files.join(QLatin1Char('\n'));
}
