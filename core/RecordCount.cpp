/*
 * Counts records for list captions. countOf runs a shown and a total count query, and
 * RecordCount::text prints them grouped, as "shown / total", or as the total alone when they are
 * equal. copiedCount derives the counts after a copy from master and leaves out rows whose name
 * column is Null.
 */
#include "core/RecordCount.h"

#include "platform/text/Money.h"

#include <QtDebug>

namespace {

QString grouped(qint64 n)
{
    return Money::fromUnits(n).format(QStringLiteral("#,###"));
}

} // namespace

QString RecordCount::text() const
{
    // Example: 1,234 shown of 5,678 gives "1,234 / 5,678"; 5,678 of 5,678 gives "5,678".
    if (shown != total)
        return grouped(shown) + QStringLiteral(" / ") + grouped(total);
    return grouped(total);
}

DbRead<RecordCount> countOf(const Database& db, const QString& shown, const QString& total)
{
    const DbRead<QVariant> listed = db.scalar(shown);
    // Either failure returns a default RecordCount with that query's result.
    if (!listed.result)
        return {{}, listed.result};
    const DbRead<QVariant> all = db.scalar(total);
    if (!all.result)
        return {{}, all.result};
    return {{listed.value.toLongLong(), all.value.toLongLong()}, all.result};
}

DbRead<RecordCount> copiedCount(const Database& db, const QString& master, const QString& name, qint64 copied,
                                const QString& filter, const QVariantList& values)
{
    const auto unnamed = [&](const QString& also, const QVariantList& alsoValues) {
        return db.scalar(QStringLiteral("select count(*) from %1 where %2 is null").arg(master, name)
                             + (also.isEmpty() ? QString() : QStringLiteral(" and ") + also),
                         alsoValues);
    };
    const DbRead<QVariant> unnamedAll = unnamed({}, {});
    if (!unnamedAll.result)
        return {{}, unnamedAll.result};
    const DbRead<QVariant> unnamedCopied = filter.isEmpty() ? unnamedAll : unnamed(filter, values);
    if (!unnamedCopied.result)
        return {{}, unnamedCopied.result};
    // Without a filter the copied count stands for the whole master, so no extra count is run.
    // Example: 120 copied with 5 unnamed gives shown and total both 115.
    qint64 all = copied;
    if (!filter.isEmpty()) {
        const DbRead<QVariant> counted = db.scalar(QStringLiteral("select count(*) from ") + master);
        if (!counted.result)
            return {{}, counted.result};
        all = counted.value.toLongLong();
    }
    return {{copied - unnamedCopied.value.toLongLong(), all - unnamedAll.value.toLongLong(), copied}, {}};
}

QString countText(const DbRead<RecordCount>& read)
{
    if (!read.result) {
        qWarning().noquote() << "record count not read:" << read.result.engineText;
        return {};
    }
    return read.value.text();
}
