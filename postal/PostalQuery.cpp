/*
 * Turns a typed postal code into plain digits and searches the postal-code table by code prefix
 * and by address text. find joins only the non-empty criteria into the where clause, binds every
 * value and asks for one row more than kMaxRows, so that the extra row marks the list as cut.
 */
#include "postal/PostalQuery.h"

#include "platform/db/KanaFold.h"
#include "platform/db/SqlLike.h"

#include <QtDebug>

namespace {

// Width the code prefix is padded to: "123" gives the range "1230000" to "1239999".
constexpr int kCodeLength = 7;

const QString kAddress = QStringLiteral("都道府県 || 市区町村 || 町域 || 番地");

bool isSeparator(QChar c)
{
    // Checked after NFKC normalization, so a full-width space already arrives here as a plain
    // space.
    static const QString separators = QStringLiteral("-‐−ー〒 ");
    return separators.contains(c);
}

} // namespace

std::optional<QString> PostalQuery::codeDigits(const QString& typed)
{
    QString digits;
    for (QChar c : typed.normalized(QString::NormalizationForm_KC)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (!isSeparator(c))
            return std::nullopt;
    }
    // Empty input, or separators only, gives an empty string, which find treats as no code filter.
    return digits;
}

PostalRows PostalQuery::find(const QString& digits, const QString& addressText) const
{
    QStringList conditions;
    QVariantList values;
    if (!digits.isEmpty()) {
        // A range on the code rather than LIKE, so that the index serves it.
        conditions << QStringLiteral("郵便番号 between ? and ?");
        values << digits.leftJustified(kCodeLength, QLatin1Char('0'))
               << digits.leftJustified(kCodeLength, QLatin1Char('9'));
    }
    if (!addressText.isEmpty()) {
        // The stored address and the typed text are both folded, so they compare in the same form.
        const SqlCondition address = containsText(QStringLiteral("kanafold(%1)").arg(kAddress), kanaFold(addressText));
        conditions << address.text;
        values << address.values;
    }
    const QString where = conditions.isEmpty()
        ? QString()
        : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    const QString statement = QStringLiteral("select 郵便番号, %1, 事業所名 from 郵便番号%2 "
                                             "order by 郵便番号, id limit %3")
                                  .arg(kAddress, where)
                                  .arg(kMaxRows + 1);
    PostalRows found;
    found.result = m_db.eachRow(statement, values, [&found](const DbRow& q) {
        // The extra row stops the read and marks the result as cut instead of being listed.
        if (found.rows.size() == kMaxRows) {
            found.truncated = true;
            return false;
        }
        found.rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        return true;
    });
    if (!found.result) {
        qWarning().noquote() << "postal-code search failed:" << found.result.engineText;
        // Rows read before the failure are dropped, so a failed search never lists part of a
        // result.
        found.rows.clear();
        found.truncated = false;
    }
    return found;
}
