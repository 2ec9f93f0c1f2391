#pragma once

#include <QList>
#include <QString>

// A span of texts in the engine's binary order (code point order of UTF-8):
// from `from` up to but not including `before`; an empty `before` has no end.
struct TextRange
{
    QString from;
    QString before;
};

// Spans that together hold every text which QString::startsWith(prefix, cs)
// accepts: one span for each way of writing the prefix's leading characters in
// another case, as Qt folds them. A span may also hold texts that do not begin
// with the prefix when its later characters have too many such ways; the
// caller checks each text it reads.
QList<TextRange> prefixRanges(const QString& prefix, Qt::CaseSensitivity cs);
