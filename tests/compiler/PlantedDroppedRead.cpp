// Planted: a read whose value and failure are both dropped must not compile.
#include "platform/db/Database.h"

void plantedDroppedRead(const Database& db)
{
    db.scalar(QStringLiteral("select 1"));
}
