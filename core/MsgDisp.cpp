#include "core/MsgDisp.h"

#include "core/Globals.h"
#include "platform/message/MessagePresenter.h"

#include <QDir>
#include <QStringList>

#include <array>

namespace {

enum class Buttons { YesNoYes, YesNoNo, Ok };

struct Row
{
    const char16_t* category;
    const char16_t* kind;
    const char16_t* before; // prompt text before the caller's text
    const char16_t* after;  // prompt text after it
    bool usesText;
    const char16_t* title;
    Buttons buttons;
    MessageIcon icon;
};

using I = MessageIcon;
using B = Buttons;

// Blanks inside the prompts are single half-width blanks and belong to the texts.
constexpr std::array<Row, 17> kTable{{
    {u"登録", u"確認", u"", u" を登録します。よろしいですか", true, u"登録の確認", B::YesNoYes, I::Question},
    {u"登録", u"完了", u"", u" を登録しました。", true, u"登録完了", B::Ok, I::Information},
    {u"登録", u"チェック", u"入力必須項目が空白です。", u"", false, u"入力項目のチェック", B::Ok, I::Information},
    {u"削除", u"確認", u"すべてのデータを削除します。よろしいですか", u"", false, u"削除の確認", B::YesNoNo, I::Question},
    {u"削除", u"伝票確認", u"伝票 ", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question},
    {u"削除", u"伝票確認2", u"", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question},
    {u"削除", u"指定確認", u"指定された ", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question},
    {u"削除", u"完了", u"データ ", u" を削除しました。", true, u"削除の完了", B::Ok, I::Information},
    {u"入力", u"区分なし", u"区分が指定されていません。区分を指定してください", u"", false, u"入力注意", B::Ok, I::Exclamation},
    {u"入力", u"必須入力なし", u"", u"指定されていません。確認してください", true, u"入力注意", B::Ok, I::Exclamation},
    {u"入力", u"数字のみ", u"", u"には数字以外使用できません", true, u"入力注意", B::Ok, I::Exclamation},
    {u"印刷", u"確認", u"", u"を印刷します。よろしいですか", true, u"印刷の確認", B::YesNoNo, I::Question},
    {u"その他", u"確認", u"", u"、よろしいですか", true, u"確認", B::YesNoYes, I::Question},
    {u"その他", u"メッセージ", u"", u"", true, u"情報", B::Ok, I::Information},
    {u"その他", u"注意", u"", u"", true, u"注意", B::Ok, I::Information},
    {u"その他", u"ファイルなし", u"", u"がありません。確認してください。", true, u"ファイルチェック", B::Ok, I::Information},
    {u"その他", u"エラー", u"", u"", true, u"エラー", B::Ok, I::Critical},
}};

bool show(const char16_t* category, const QString& kind, const QString& text)
{
    for (const Row& row : kTable) {
        if (QStringView(row.category) != QStringView(category) || QStringView(row.kind) != kind)
            continue;
        MessageBoxRequest request;
        request.title = QString::fromUtf16(row.title);
        request.text = QString::fromUtf16(row.before) + (row.usesText ? text : QString())
            + QString::fromUtf16(row.after);
        request.icon = row.icon;
        request.buttons = row.buttons == B::Ok ? MessageButtons::Ok : MessageButtons::YesNo;
        request.defaultYes = row.buttons != B::YesNoNo;
        const bool yes = messagePresenter().present(request);
        return row.buttons != B::Ok && yes;
    }
    return false;
}

} // namespace

bool Msg登録(const QString& kind, const QString& text) { return show(u"登録", kind, text); }
bool Msg削除(const QString& kind, const QString& text) { return show(u"削除", kind, text); }
bool Msg入力(const QString& kind, const QString& text) { return show(u"入力", kind, text); }
bool Msg印刷(const QString& kind, const QString& text) { return show(u"印刷", kind, text); }
bool Msgその他(const QString& kind, const QString& text) { return show(u"その他", kind, text); }

bool MsgDisp(const QString& category, const QString& kind, const QString& text)
{
    if (category == u"登録")
        return Msg登録(kind, text);
    if (category == u"削除")
        return Msg削除(kind, text);
    if (category == u"入力")
        return Msg入力(kind, text);
    if (category == u"印刷")
        return Msg印刷(kind, text);
    if (category == u"その他")
        return Msgその他(kind, text);
    return false;
}

namespace {

// The program's two database files as the user finds them on disk.
QString filesOnDisk(bool dataOnly)
{
    QStringList files;
    for (const QString& path : {dataDbPath, dataOnly ? QString() : workDbPath})
        if (!path.isEmpty())
            files << QDir::toNativeSeparators(path);
    return files.isEmpty() ? QString() : QLatin1Char('\n') + files.join(QLatin1Char('\n'));
}

// What the user can do about the causes that lie with them, told by the
// engine's result code, with the files concerned. A lock is held on the data
// file: the work file is the program's own.
QString adviceFor(DbFailure failure)
{
    switch (failure) {
    case DbFailure::ReadOnly:
        return QStringLiteral("ファイルが読み取り専用か、書き込みが許可されていません。"
                              "次のファイルとそのフォルダーに書き込めるようにしてから、やり直してください。")
            + filesOnDisk(false);
    case DbFailure::Full:
        return QStringLiteral("ディスクに空きがありません。次のファイルのあるディスクで不要なファイルを削除して"
                              "空きを作ってから、やり直してください。")
            + filesOnDisk(false);
    case DbFailure::Busy:
        return QStringLiteral("ファイルを他のプログラムが使っています。次のファイルを使っているプログラムを終了してから、"
                              "やり直してください。")
            + filesOnDisk(true);
    case DbFailure::CannotOpen:
        return QStringLiteral("ファイルを開けません。次のファイルとそのフォルダーがあり、読み書きできることを確かめてから、"
                              "やり直してください。")
            + filesOnDisk(false);
    case DbFailure::Damaged:
        return QStringLiteral("ファイルが壊れているか、このプログラムのデータファイルではありません。"
                              "次のファイルを控えから戻してから、やり直してください。")
            + filesOnDisk(false);
    case DbFailure::None:
    case DbFailure::Other:
        break;
    }
    return {};
}

} // namespace

void MsgDispFailure(const QString& action, const DbResult& result)
{
    QString text = action + QStringLiteral("できませんでした。");
    if (const QString advice = adviceFor(result.failureKind()); !advice.isEmpty())
        text += QLatin1Char('\n') + advice;
    if (!result.engineText.isEmpty())
        text += QStringLiteral("\n\n") + result.engineText;
    MsgDisp(QStringLiteral("その他"), QStringLiteral("エラー"), text);
}
