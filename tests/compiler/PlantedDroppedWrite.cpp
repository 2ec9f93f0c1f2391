// Planted: a statement whose failure is dropped must not compile.
#include "platform/db/Database.h"

void plantedDroppedWrite(const Database& db)
{
    db.exec(QStringLiteral("delete from w明細"));
}
