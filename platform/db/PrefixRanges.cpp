#include "platform/db/PrefixRanges.h"

#include <QHash>

namespace {

// More spans than this cost more index probes than a longer check of what they find.
constexpr qsizetype kMostRanges = 32;

// Every code point, keyed by its case-folded form, that folds to another one.
const QHash<char32_t, QList<char32_t>>& foldedOthers()
{
    static const QHash<char32_t, QList<char32_t>> others = [] {
        QHash<char32_t, QList<char32_t>> byFold;
        for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            if (const char32_t folded = QChar::toCaseFolded(c); folded != c)
                byFold[folded].append(c);
        }
        return byFold;
    }();
    return others;
}

// The code points a case-insensitive comparison takes for `c`.
QList<char32_t> caseForms(char32_t c)
{
    const char32_t folded = QChar::toCaseFolded(c);
    QList<char32_t> forms{folded};
    forms += foldedOthers().value(folded);
    if (!forms.contains(c))
        forms.append(c);
    return forms;
}

// The first text after every text that begins with `prefix`; empty when none is.
QString pastPrefix(const QList<uint>& prefix)
{
    QList<uint> past = prefix;
    while (!past.isEmpty()) {
        uint next = past.takeLast() + 1;
        if (QChar::isSurrogate(next))
            next = 0xE000;
        if (next <= QChar::LastValidCodePoint) {
            past.append(next);
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(past.constData()), past.size());
        }
    }
    return {};
}

} // namespace

QList<TextRange> prefixRanges(const QString& prefix, Qt::CaseSensitivity cs)
{
    const QList<uint> points = prefix.toUcs4();
    QList<QList<uint>> written{{}};
    for (const uint point : points) {
        const QList<char32_t> forms = cs == Qt::CaseSensitive ? QList<char32_t>{point} : caseForms(point);
        if (written.size() * forms.size() > kMostRanges)
            break;
        QList<QList<uint>> longer;
        for (const QList<uint>& w : std::as_const(written))
            for (const char32_t form : forms)
                longer.append(w + QList<uint>{uint(form)});
        written = longer;
    }
    QList<TextRange> ranges;
    for (const QList<uint>& w : std::as_const(written))
        ranges.append({QString::fromUcs4(reinterpret_cast<const char32_t*>(w.constData()), w.size()), pastPrefix(w)});
    return ranges;
}
