#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <optional>

// The settings row as the settings window shows it: every field by its name.
struct SettingsForm
{
    // The free texts, the fixed-list choices, the link applications and
    // paths, the proposed quotation terms and the seal-box titles.
    QHash<QString, QString> texts;
    // 税計算 and the twelve automatic-registration switches with a check box.
    QHash<QString, bool> switches;
    // TopMargin, LeftMargin and 白紙罫線色; nullopt for an empty box.
    QHash<QString, std::optional<qint64>> numbers;
    // The four font rows, in the order 自社名, 自社情報, 顧客名, 顧客情報,
    // each the seven lines of one font. Read: nullopt where the row keeps
    // what it holds. Stored: an empty row leaves its field as stored.
    std::array<std::optional<QStringList>, 4> fonts;
};

// Reads and writes the first row of 自社情報 in the forms the settings window
// stores: what an empty control becomes, what a Null field shows.
namespace SettingsRow {

// The fields in the order they are assigned, by kind.
const QStringList& textFields();
const QStringList& switchFields();
const QStringList& numberFields();
const QStringList& fontFields();

// The first row as the window shows it; nullopt when the table is empty or
// cannot be read (the controls then keep what they hold).
DbRead<std::optional<SettingsForm>> read(const Database& db);

// Stores `form` into the first row, or adds the row to an empty table, with
// one statement in one transaction: every field or none.
DbResult store(const Database& db, const SettingsForm& form);

// A font text: each line followed by CR LF, the last one included.
QString joinFontLines(const QStringList& lines);

} // namespace SettingsRow
