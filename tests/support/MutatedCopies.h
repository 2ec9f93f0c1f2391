#pragma once

#include "platform/db/AccessReader.h"
#include "tests/support/AccessWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Copies of a built file with bytes changed in the definitions, the catalog,
// the rows' headers or anywhere, some cut short. Every read of a copy must
// fail with a cause, or return exactly what the intact file holds, unless
// only a value's own bytes (or a column's name or type) were changed.
namespace MutatedCopies {

// Twelve customers with a memo long enough for pages of long values: the
// table the readers' tests damage.
AccessWriter::Table twelveCustomers();

using Read = std::function<AccessReadResult(const QByteArray& file)>;

struct Outcome
{
    QString fault; // the first copy read wrongly, with its changes; empty when none was
    int failed = 0;
    int exact = 0; // reads whose every value had to be the intact one
};

// Reads `copies` copies of files of `tables`, Jet 3 and Jet 4 in turn, through `read`.
Outcome run(const QList<AccessWriter::Table>& tables, int copies, const Read& read);

}
