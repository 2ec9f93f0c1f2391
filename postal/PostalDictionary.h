#pragma once

#include "platform/db/DbResult.h"

#include <QString>
#include <QStringList>

// One row of the postal-code dictionary.
struct PostalEntry
{
    QString 郵便番号;
    QString 都道府県;
    QString 市区町村;
    QString 町域;
    QString 番地;
    QString 事業所名;
};

// The postal-code dictionary yubin2000.mdb: an SQLite file holding one table,
//
//   create table 郵便番号 (
//       id       integer primary key,  -- the order of the published data
//       郵便番号 text not null,        -- seven ASCII digits, no hyphen
//       都道府県 text not null,
//       市区町村 text not null,
//       町域     text not null,        -- '' where a code covers a whole city
//       番地     text not null,        -- a large business's own code: its street number; else ''
//       事業所名 text not null         -- that business's name; else ''
//   );
//
// with a unique index on all six texts, code first: one code may have several
// rows (towns, or businesses), never two equal ones. PRAGMA user_version holds
// kLayoutVersion, which tells a dictionary of this layout from any other file.
namespace PostalDictionary {

constexpr int kLayoutVersion = 1;

// The statements that set up the layout in an empty file.
QStringList createStatements();

// Opens a dictionary read-only as "main" on a new connection. A missing file,
// or one that is not a dictionary of this layout, is refused with its path
// and leaves no connection behind.
DbResult openReadOnly(const QString& connectionName, const QString& path);

} // namespace PostalDictionary
