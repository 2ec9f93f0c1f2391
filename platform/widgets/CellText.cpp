/*
 * Converts between the values the database stores and the texts shown or typed in cells, choosing
 * the rule by Kind. display and editText turn a stored value into text, and fromText parses typed
 * text back. normalized brings values set by code into the same stored form, so values compare
 * alike whichever way they came. Dates go through JapaneseDate, with yyyy/mm/dd when no format is
 * given; amounts and whole numbers go through Money.
 */
#include "platform/widgets/CellText.h"

#include "platform/db/FieldTypes.h"
#include "platform/db/YesNo.h"
#include "platform/text/JapaneseDate.h"
#include "platform/text/Money.h"

#include <QDate>

namespace CellText {

namespace {

const QString kDefaultDateFormat = QStringLiteral("yyyy/mm/dd");

QString dateFormatOr(const QString& format)
{
    return format.isEmpty() ? kDefaultDateFormat : format;
}

QDate storedDate(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    // Anything else is read as text whose first ten characters are an ISO date, so a stored
    // date-time text keeps just its date. Other text gives an invalid QDate.
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

std::optional<Money> storedWhole(const QVariant& stored)
{
    bool ok = false;
    // Whole numbers are taken as whole Money units so that Money's number formats apply to them.
    // Text that is no number gives nullopt, and display then shows nothing.
    const qlonglong v = stored.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return Money::fromUnits(v);
}

} // namespace

Kind kindOfDeclaration(const QString& declaration)
{
    const auto type = fieldTypeOf(declaration);
    if (!type)
        return Kind::Text;
    // Codes not listed here, and declarations that fieldTypeOf cannot read, are treated as text.
    switch (type->code) {
    case 1:
        return Kind::YesNo;
    case 2:
    case 3:
    case 4:
        return Kind::Integer;
    case 5:
        return Kind::Money;
    case 8:
        return Kind::Date;
    default:
        return Kind::Text;
    }
}

QString display(Kind kind, const QVariant& stored, const QString& format)
{
    if (stored.isNull())
        return {};
    switch (kind) {
    case Kind::Money:
        if (const auto m = Money::fromDb(stored))
            return m->format(format);
        return {};
    case Kind::Integer:
        // Without a format, an integer is shown as stored, without going through Money.
        if (format.isEmpty())
            return stored.toString();
        if (const auto m = storedWhole(stored))
            return m->format(format);
        return {};
    case Kind::Date:
        return JapaneseDate::format(storedDate(stored), dateFormatOr(format));
    case Kind::YesNo:
        return {};
    case Kind::Text:
        break;
    }
    return stored.toString();
}

QString editText(Kind kind, const QVariant& stored, const QString& format)
{
    if (stored.isNull())
        return {};
    switch (kind) {
    case Kind::Money:
        if (const auto m = Money::fromDb(stored))
            return m->format({});
        return {};
    case Kind::Date:
        return JapaneseDate::format(storedDate(stored), dateFormatOr(format));
    case Kind::YesNo:
        // A value that readYesNo cannot read counts as False.
        return readYesNo(stored).value_or(false) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer:
    case Kind::Text:
        break;
    }
    return stored.toString();
}

std::optional<QVariant> fromText(Kind kind, const QString& text, const QString& format)
{
    // Blank text, spaces included, is Null for every kind except Text and YesNo; YesNo gets 0.
    // Text keeps its spaces: "  " is stored as it is, and only "" becomes Null.
    if (text.trimmed().isEmpty() && kind != Kind::Text)
        return kind == Kind::YesNo ? QVariant(qlonglong(0)) : QVariant();
    switch (kind) {
    case Kind::Text:
        return text.isEmpty() ? QVariant() : QVariant(text);
    case Kind::Money:
        if (const auto m = Money::parseRounded(text))
            return m->toDb();
        return std::nullopt;
    case Kind::Integer:
        // Integers are parsed as Money, so the same number syntax is accepted, and then only whole
        // amounts pass. "12" gives 12 (raw divided by kScale), while "12.5" is refused.
        if (const auto m = Money::parse(text); m && m->isWhole())
            return QVariant(qlonglong(m->raw() / Money::kScale));
        return std::nullopt;
    case Kind::Date:
        // Stored as ISO text, which storedDate reads back through its ten-character rule.
        if (const auto d = JapaneseDate::parse(text, dateFormatOr(format)))
            return QVariant(d->toString(Qt::ISODate));
        return std::nullopt;
    case Kind::YesNo:
        if (const auto yes = readYesNo(text))
            return QVariant(qlonglong(*yes ? 1 : 0));
        return std::nullopt;
    }
    return std::nullopt;
}

QVariant normalized(Kind kind, const QVariant& value)
{
    // YesNo is checked before the Null test, so Null, like anything else unreadable, becomes 0.
    if (kind == Kind::YesNo)
        return QVariant(qlonglong(readYesNo(value).value_or(false) ? 1 : 0));
    if (value.isNull())
        return {};
    switch (kind) {
    case Kind::Text:
        return value.toString().isEmpty() ? QVariant() : QVariant(value.toString());
    case Kind::Date:
        // Other Date values, ISO texts included, pass unchanged, as Money and Integer values do.
        if (value.typeId() == QMetaType::QDate)
            return QVariant(value.toDate().toString(Qt::ISODate));
        return value;
    case Kind::Money:
    case Kind::Integer:
    case Kind::YesNo:
        break;
    }
    return value;
}

} // namespace CellText
