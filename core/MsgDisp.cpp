#include "core/MsgDisp.h"

#include "core/Globals.h"
#include "platform/db/FailureAdvice.h"
#include "platform/message/MessagePresenter.h"

#include <QDir>
#include <QStringList>

#include <array>

namespace {

enum class Buttons { YesNoYes, YesNoNo, Ok };

struct Row
{
    MsgKind kind;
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
    {Msg::登録::確認, u"", u" を登録します。よろしいですか", true, u"登録の確認", B::YesNoYes, I::Question},
    {Msg::登録::完了, u"", u" を登録しました。", true, u"登録完了", B::Ok, I::Information},
    {Msg::登録::チェック, u"入力必須項目が空白です。", u"", false, u"入力項目のチェック", B::Ok, I::Information},
    {Msg::削除::確認, u"すべてのデータを削除します。よろしいですか", u"", false, u"削除の確認", B::YesNoNo, I::Question},
    {Msg::削除::伝票確認, u"伝票 ", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question},
    {Msg::削除::伝票確認2, u"", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question},
    {Msg::削除::指定確認, u"指定された ", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question},
    {Msg::削除::完了, u"データ ", u" を削除しました。", true, u"削除の完了", B::Ok, I::Information},
    {Msg::入力::区分なし, u"区分が指定されていません。区分を指定してください", u"", false, u"入力注意", B::Ok, I::Exclamation},
    {Msg::入力::必須入力なし, u"", u"指定されていません。確認してください", true, u"入力注意", B::Ok, I::Exclamation},
    {Msg::入力::数字のみ, u"", u"には数字以外使用できません", true, u"入力注意", B::Ok, I::Exclamation},
    {Msg::印刷::確認, u"", u"を印刷します。よろしいですか", true, u"印刷の確認", B::YesNoNo, I::Question},
    {Msg::その他::確認, u"", u"、よろしいですか", true, u"確認", B::YesNoYes, I::Question},
    {Msg::その他::メッセージ, u"", u"", true, u"情報", B::Ok, I::Information},
    {Msg::その他::注意, u"", u"", true, u"注意", B::Ok, I::Information},
    {Msg::その他::ファイルなし, u"", u"がありません。確認してください。", true, u"ファイルチェック", B::Ok, I::Information},
    {Msg::その他::エラー, u"", u"", true, u"エラー", B::Ok, I::Critical},
}};

} // namespace

bool MsgDisp(MsgKind kind, const QString& text)
{
    for (const Row& row : kTable) {
        if (row.kind != kind)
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

bool Msg登録(Msg::登録 kind, const QString& text)
{
    return MsgDisp(kind, text);
}

namespace {

// The program's database files as the user finds them on disk. A lock is
// held on the data file: the work file is the program's own.
QStringList filesOnDisk(DbFailure failure)
{
    QStringList files;
    for (const QString& path : {dataDbPath, failure == DbFailure::Busy ? QString() : workDbPath})
        if (!path.isEmpty())
            files << QDir::toNativeSeparators(path);
    return files;
}

} // namespace

void MsgDispFailure(const QString& action, const DbResult& result)
{
    QString text = action + QStringLiteral("できませんでした。");
    const DbFailure failure = result.failureKind();
    if (const QString advice = failureAdvice(failure, filesOnDisk(failure)); !advice.isEmpty())
        text += QLatin1Char('\n') + advice;
    if (!result.engineText.isEmpty())
        text += QStringLiteral("\n\n") + result.engineText;
    MsgDisp(Msg::その他::エラー, text);
}
