#include "platform/db/PrefixRanges.h"

#include <QHash>

#include <string>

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

QString text(const std::u32string& points)
{
    return QString::fromUcs4(points.data(), qsizetype(points.size()));
}

// The first text after every text that begins with `prefix`; empty when none is.
QString pastPrefix(std::u32string prefix)
{
    while (!prefix.empty()) {
        char32_t next = prefix.back() + 1;
        prefix.pop_back();
        if (QChar::isSurrogate(next))
            next = 0xE000;
        if (next <= QChar::LastValidCodePoint)
            return text(prefix + next);
    }
    return {};
}

} // namespace

QList<TextRange> prefixRanges(const QString& prefix, Qt::CaseSensitivity cs)
{
    QList<std::u32string> written{{}};
    for (const uint point : prefix.toUcs4()) {
        const QList<char32_t> forms = cs == Qt::CaseSensitive ? QList<char32_t>{point} : caseForms(point);
        if (written.size() * forms.size() > kMostRanges)
            break;
        QList<std::u32string> longer;
        for (const std::u32string& w : std::as_const(written))
            for (const char32_t form : forms)
                longer.append(w + form);
        written = longer;
    }
    QList<TextRange> ranges;
    for (const std::u32string& w : std::as_const(written))
        ranges.append({text(w), pastPrefix(w)});
    return ranges;
}
