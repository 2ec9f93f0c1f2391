#include "core/CodeValues.h"

#include <QSqlQuery>

QStringList codeValues(const Database& db, const QString& kind, DbResult* result)
{
    QStringList values;
    QSqlQuery q = db.query(QStringLiteral("select sname from コードマスタ where kcode = ? order by code"),
                           {kind}, result);
    while (q.next()) {
        if (!q.value(0).isNull())
            values << q.value(0).toString();
    }
    return values;
}
