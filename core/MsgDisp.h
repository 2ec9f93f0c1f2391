#pragma once

#include "platform/db/DbResult.h"

#include <QString>

#include <variant>

// The kinds of message box of each category.
namespace Msg {
enum class 登録 { 確認, 完了, チェック };
enum class 削除 { 確認, 伝票確認, 伝票確認2, 指定確認, 完了 };
enum class 入力 { 区分なし, 必須入力なし, 数字のみ };
enum class 印刷 { 確認 };
enum class その他 { 確認, メッセージ, 注意, ファイルなし, エラー };
} // namespace Msg

// A category and one of its kinds, such as Msg::登録::確認.
using MsgKind = std::variant<Msg::登録, Msg::削除, Msg::入力, Msg::印刷, Msg::その他>;

// Every message box of the program: the kind picks a fixed prompt, title,
// buttons and icon, and `text` is inserted into the prompt. True only when a
// Yes/No question was answered Yes.
bool MsgDisp(MsgKind kind, const QString& text);

// The boxes of category 登録; the same as MsgDisp with a kind of Msg::登録.
bool Msg登録(Msg::登録 kind, const QString& text);

// Shown as Msg::その他::エラー: a failed write or a file that cannot be opened.
// `action` says what could not be done ("見積書を登録"); for a read-only file, a
// full disk or a file locked by another program what to do follows, and the
// engine's text last. Within a UserAction a cause already told is not told
// again.
void MsgDispFailure(const QString& action, const DbResult& result);
