/*
 * Hyphenates seven-character postal codes and builds the postal information block from them.
 */
#include "core/FormatZip.h"

#include <QList>

QString FormatZip(const QString& s)
{
    if (s.isEmpty() || s.contains(u'-'))
        return s;
    // Records the index where each character starts, skipping the low half of a surrogate pair.
    // For "1234567" the starts are 0 to 6, so the hyphen goes before index 3, giving "123-4567".
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const bool pairTail = i > 0 && s.at(i).isLowSurrogate() && s.at(i - 1).isHighSurrogate();
        if (!pairTail)
            starts.append(i);
    }
    if (starts.size() != 7)
        return s;
    return s.left(starts.at(3)) + u'-' + s.mid(starts.at(3));
}

std::optional<QString> postalBlock(const QString& block, const QString& code, const QString& address)
{
    if (code.isEmpty() || !block.isEmpty())
        return std::nullopt;
    return QStringLiteral("〒") + FormatZip(code) + QStringLiteral("\r\n") + address;
}
