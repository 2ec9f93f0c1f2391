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
    if (shown != total)
        return grouped(shown) + QStringLiteral(" / ") + grouped(total);
    return grouped(total);
}

DbRead<RecordCount> countOf(const Database& db, const QString& shown, const QString& total)
{
    const DbRead<QVariant> listed = db.scalar(shown);
    if (!listed.result)
        return {{}, listed.result};
    const DbRead<QVariant> all = db.scalar(total);
    if (!all.result)
        return {{}, all.result};
    return {{listed.value.toLongLong(), all.value.toLongLong()}, all.result};
}

QString countText(const DbRead<RecordCount>& read)
{
    if (!read.result) {
        qWarning().noquote() << "record count not read:" << read.result.engineText;
        return {};
    }
    return read.value.text();
}
