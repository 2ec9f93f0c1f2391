/*
 * Reads one code kind's entries from コードマスタ, in code order, into a text list.
 */
#include "core/CodeValues.h"

DbRead<QStringList> codeValues(const Database& db, const QString& kind)
{
    QStringList values;
    const DbResult read = db.eachRow(QStringLiteral("select sname from コードマスタ where kcode = ? order by code"),
                                     {kind}, [&values](const DbRow& row) {
                                         if (const QVariant v = row.value(0); !v.isNull())
                                             values << v.toString();
                                         return true;
                                     });
    // Rows read before a failure are dropped, so a caller never gets a partial list.
    if (!read)
        values.clear();
    return {values, read};
}
