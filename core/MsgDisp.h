#pragma once

#include "platform/db/DbResult.h"

#include <QString>

// Every message box of the program: the category picks the handler, the kind
// picks a fixed prompt, title, buttons and icon, and `text` is inserted into
// the prompt. True only when a Yes/No question was answered Yes; an unknown
// category or kind shows nothing and gives false.
bool MsgDisp(const QString& category, const QString& kind, const QString& text);

bool Msg登録(const QString& kind, const QString& text);
bool Msg削除(const QString& kind, const QString& text);
bool Msg入力(const QString& kind, const QString& text);
bool Msg印刷(const QString& kind, const QString& text);
bool Msgその他(const QString& kind, const QString& text);

// Category その他, kind "エラー": a failed write or a file that cannot be opened.
// `action` says what could not be done ("見積書を登録"); for a read-only file, a
// full disk or a file locked by another program what to do follows, and the
// engine's text last.
void MsgDispFailure(const QString& action, const DbResult& result);
