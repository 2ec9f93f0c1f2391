#pragma once

#include "platform/db/Database.h"

#include <QStringList>
#include <QVector>

struct [[nodiscard]] DropDownFailure
{
    QString kind;
    DbResult result;
};

// The work tables behind the main window's sheet and drop-down lists, rebuilt
// from the data tables. Each rebuild runs in one transaction,
// so a table is either rebuilt whole or left as it was.
class WorkTables
{
public:
    // `db` reaches both files: the data tables and the attached work tables.
    explicit WorkTables(const Database& db) : m_db(db) {}

    // w明細 as kSheetLineCount blank lines numbered from 1.
    DbResult resetLines() const;

    // The drop-down lists that the kind names, in the order they are rebuilt:
    // "すべて" names all five, products first; any other text none.
    static QStringList dropDownKinds(const QString& kind);
    // Copies the code values of each of `kinds` into their drop-down tables;
    // the products' list reads the product master itself and has no table here.
    // A table that cannot be rebuilt is named in the result and the others still are.
    [[nodiscard]] QVector<DropDownFailure> rebuildDropDowns(const QStringList& kinds) const;

private:
    Database m_db;
};
