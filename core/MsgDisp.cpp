#include "core/MsgDisp.h"

#include "core/Globals.h"
#include "core/UserAction.h"
#include "platform/db/FailureAdvice.h"
#include "platform/message/MessagePresenter.h"

#include <QDir>
#include <QStringList>
#include <QtDebug>

#include <optional>
#include <variant>

namespace {

enum class Buttons { YesNoYes, YesNoNo, Ok };

// A box's fixed parts; `text` goes between `before` and `after`.
struct Box
{
    const char16_t* before;
    const char16_t* after;
    bool usesText;
    const char16_t* title;
    Buttons buttons;
    MessageIcon icon;
};

using I = MessageIcon;
using B = Buttons;

// One switch per category and none with a default: a kind without its box is
// a build error (-Werror=switch). Only a value cast from a number outside the
// kinds falls through, and it shows nothing.
// Blanks inside the prompts are single half-width blanks and belong to the texts.
std::optional<Box> boxOf(Msg::登録 kind)
{
    switch (kind) {
    case Msg::登録::確認:
        return Box{u"", u" を登録します。よろしいですか", true, u"登録の確認", B::YesNoYes, I::Question};
    case Msg::登録::完了:
        return Box{u"", u" を登録しました。", true, u"登録完了", B::Ok, I::Information};
    case Msg::登録::チェック:
        return Box{u"入力必須項目が空白です。", u"", false, u"入力項目のチェック", B::Ok, I::Information};
    }
    return std::nullopt;
}

std::optional<Box> boxOf(Msg::削除 kind)
{
    switch (kind) {
    case Msg::削除::確認:
        return Box{u"すべてのデータを削除します。よろしいですか", u"", false, u"削除の確認", B::YesNoNo, I::Question};
    case Msg::削除::伝票確認:
        return Box{u"伝票 ", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question};
    case Msg::削除::伝票確認2:
        return Box{u"", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question};
    case Msg::削除::指定確認:
        return Box{u"指定された ", u" を削除します。よろしいですか", true, u"削除の確認", B::YesNoNo, I::Question};
    case Msg::削除::完了:
        return Box{u"データ ", u" を削除しました。", true, u"削除の完了", B::Ok, I::Information};
    }
    return std::nullopt;
}

std::optional<Box> boxOf(Msg::入力 kind)
{
    switch (kind) {
    case Msg::入力::区分なし:
        return Box{u"区分が指定されていません。区分を指定してください", u"", false, u"入力注意", B::Ok, I::Exclamation};
    case Msg::入力::必須入力なし:
        return Box{u"", u"指定されていません。確認してください", true, u"入力注意", B::Ok, I::Exclamation};
    case Msg::入力::数字のみ:
        return Box{u"", u"には数字以外使用できません", true, u"入力注意", B::Ok, I::Exclamation};
    }
    return std::nullopt;
}

std::optional<Box> boxOf(Msg::印刷 kind)
{
    switch (kind) {
    case Msg::印刷::確認:
        return Box{u"", u"を印刷します。よろしいですか", true, u"印刷の確認", B::YesNoNo, I::Question};
    }
    return std::nullopt;
}

std::optional<Box> boxOf(Msg::その他 kind)
{
    switch (kind) {
    case Msg::その他::確認:
        return Box{u"", u"、よろしいですか", true, u"確認", B::YesNoYes, I::Question};
    case Msg::その他::メッセージ:
        return Box{u"", u"", true, u"情報", B::Ok, I::Information};
    case Msg::その他::注意:
        return Box{u"", u"", true, u"注意", B::Ok, I::Information};
    case Msg::その他::ファイルなし:
        return Box{u"", u"がありません。確認してください。", true, u"ファイルチェック", B::Ok, I::Information};
    case Msg::その他::エラー:
        return Box{u"", u"", true, u"エラー", B::Ok, I::Critical};
    }
    return std::nullopt;
}

} // namespace

bool MsgDisp(MsgKind kind, const QString& text)
{
    // A category without its boxOf does not compile either.
    const std::optional<Box> box = std::visit([](auto category) { return boxOf(category); }, kind);
    if (!box)
        return false;
    MessageBoxRequest request;
    request.title = QString::fromUtf16(box->title);
    request.text = QString::fromUtf16(box->before) + (box->usesText ? text : QString())
        + QString::fromUtf16(box->after);
    request.icon = box->icon;
    request.buttons = box->buttons == B::Ok ? MessageButtons::Ok : MessageButtons::YesNo;
    request.defaultYes = box->buttons != B::YesNoNo;
    const bool yes = messagePresenter().present(request);
    return box->buttons != B::Ok && yes;
}

bool Msg登録(Msg::登録 kind, const QString& text)
{
    return MsgDisp(kind, text);
}

namespace {

// The program's database files as the user finds them on disk. A lock is
// held by another program on the data file, or on the work file when that is
// the one the failure names.
QStringList filesOnDisk(const DbResult& result)
{
    QStringList files;
    if (result.failureKind() == DbFailure::Busy)
        files << (result.what == workDbPath ? workDbPath : dataDbPath);
    else
        files << dataDbPath << workDbPath;
    files.removeAll(QString());
    for (QString& path : files)
        path = QDir::toNativeSeparators(path);
    return files;
}

} // namespace

void MsgDispFailure(const QString& action, const DbResult& result)
{
    const DbFailure failure = result.failureKind();
    if (!UserAction::firstOfItsCause(failure)) {
        qWarning().noquote() << action << "failed again in the same action:" << result.engineText;
        return;
    }
    QString text = action + QStringLiteral("できませんでした。");
    if (const QString advice = failureAdvice(failure, filesOnDisk(result)); !advice.isEmpty())
        text += QLatin1Char('\n') + advice;
    if (!result.engineText.isEmpty())
        text += QStringLiteral("\n\n") + result.engineText;
    MsgDisp(Msg::その他::エラー, text);
}
