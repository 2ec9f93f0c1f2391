#include "lookup/product/ProductQuery.h"

#include "platform/db/KanaFold.h"
#include "platform/db/SqlLike.h"
#include "platform/db/YesNo.h"

#include <QSqlQuery>
#include <QtDebug>

namespace {

const QString kColumns = QStringLiteral("select 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな from 商品マスタ");

// Appends the 品種 and 規格 filters; an empty text does not filter.
void appendFilters(QStringList& conditions, QVariantList& values, const QString& 品種,
                   const QString& 規格)
{
    if (!品種.isEmpty()) {
        conditions << QStringLiteral("品種 = ?");
        values << 品種;
    }
    if (!規格.isEmpty()) {
        conditions << QStringLiteral("規格 = ?");
        values << 規格;
    }
}

// First characters whose fold does not depend on what follows them: hiragana,
// katakana, half-width kana and ASCII. A reading that begins with one of them
// can match a key only if that character's own fold begins the key, so a
// comparison of the first code point rules out most rows before the folding
// function runs; readings that begin with anything else are all folded.
struct CharRange
{
    char16_t first;
    char16_t last;
};
constexpr CharRange kPlainFirstChars[] = {
    {0x3041, 0x3096}, {0x30A1, 0x30F6}, {0xFF66, 0xFF9D}, {0x0020, 0x007E}};

QVariantList plainFirstCharsOf(const QString& foldedKey)
{
    QVariantList codePoints;
    for (const CharRange& range : kPlainFirstChars) {
        for (char16_t u = range.first; u <= range.last; ++u) {
            if (foldedKey.startsWith(kanaFold(QString(QChar(u)))))
                codePoints << int(u);
        }
    }
    return codePoints;
}

QString notPlainFirstChar()
{
    QStringList ranges;
    for (const CharRange& range : kPlainFirstChars)
        ranges << QStringLiteral("unicode(ふりがな) not between %1 and %2").arg(int(range.first)).arg(int(range.last));
    return ranges.join(QStringLiteral(" and "));
}

} // namespace

QStringList ProductQuery::codeList(const QString& kcode) const
{
    QStringList entries;
    DbResult r;
    QSqlQuery q = m_db.query(
        QStringLiteral("select sname from コードマスタ where kcode = ? and sname is not null order by code"),
        {kcode}, &r);
    if (!r)
        qWarning().noquote() << "pick list" << kcode << "not read:" << r.engineText;
    while (q.next())
        entries << q.value(0).toString();
    return entries;
}

ProductRows ProductQuery::byFilters(const QString& 品種, const QString& 規格) const
{
    QStringList conditions;
    QVariantList values;
    appendFilters(conditions, values, 品種, 規格);
    QString statement = kColumns;
    if (!conditions.isEmpty())
        statement += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    statement += QStringLiteral(" order by 名称 limit %1").arg(kMaxRows);
    return read(statement, values);
}

ProductRows ProductQuery::byKana(const QString& key, const QString& 品種, const QString& 規格) const
{
    QStringList conditions;
    QVariantList values;
    appendFilters(conditions, values, 品種, 規格);
    if (key.isEmpty()) {
        conditions << QStringLiteral("ふりがな is null");
    } else {
        const QString foldedKey = kanaFold(key);
        const QVariantList firstChars = plainFirstCharsOf(foldedKey);
        QStringList marks;
        marks.fill(QStringLiteral("?"), firstChars.size());
        conditions << QStringLiteral("(unicode(ふりがな) in (%1) or (%2))")
                          .arg(marks.join(QStringLiteral(", ")), notPlainFirstChar());
        values << firstChars;
        conditions << QStringLiteral("kanafold(ふりがな) like ? escape '\\'");
        values << likeStartsWith(foldedKey);
    }
    // The KANA order, with the folded reading computed once per row rather than
    // at every comparison of the sort.
    const QString statement = kColumns + QStringLiteral(" where ")
        + conditions.join(QStringLiteral(" and "))
        + QStringLiteral(" order by kanafold(ふりがな), ふりがな collate KANA, 名称 limit %1").arg(kMaxRows);
    return read(statement, values);
}

ProductRows ProductQuery::read(const QString& statement, const QVariantList& values) const
{
    ProductRows found;
    QSqlQuery q = m_db.query(statement, values, &found.result);
    if (!found.result) {
        qWarning().noquote() << "product search failed:" << found.result.engineText;
        return found;
    }
    found.rows.reserve(kMaxRows);
    while (found.rows.size() < kMaxRows && q.next()) {
        found.rows.append({q.value(0), q.value(1), q.value(2), q.value(3),
                           Money::fromDb(q.value(4)), readYesNo(q.value(5)), q.value(6)});
    }
    return found;
}
