#pragma once

#include "core/ProgramVersion.h"
#include "platform/db/Database.h"

#include <functional>

// The schema level this program needs; a data file stamped with it is up to date.
inline const QString kSchemaVersion = kProgramVersion;
inline const QString kSchemaLastUpdate = kProgramLastUpdate;

// Adds to each data table the fields that テーブル更新情報 lists and the table
// lacks, then stamps 自社情報. The pass is one transaction, and the stamp is
// written only when every listed field exists afterwards, so a field that
// could not be added is tried again at the next start. At every start the same
// transaction also makes the program's own indexes the file lacks and fills
// the reading keys (かなキー) that rows written by other tools left Null;
// `progress` is told what it does while a long fill runs. A failure names the
// step that failed, as the user is told it: "データベースの項目追加",
// "顧客の読みの整理", "データベースの索引の作成" and the like.
DbResult CreateNewTable(const Database& data, const Database& work,
                        const std::function<void(const QString&)>& progress = {});
