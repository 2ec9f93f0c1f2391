/*
 * Formats and parses dates against a small pattern language, taking era names and boundaries from
 * a per-thread ICU Japanese calendar. tokensOf turns a pattern into fields and literals. format
 * writes each token from the date and its era, while parse feeds each token to a DateReader that
 * consumes normalised input. It then builds the date from a western year, or from an era and era
 * year. Era numbers are ICU's own, and the same numbers index the name and letter lists.
 */
#include "platform/text/JapaneseDate.h"

#include <QList>
#include <QStringList>
#include <QtDebug>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

namespace {

// This is the Julian day of 1970-01-01, ICU's time origin; subtracting it turns a QDate into days
// since then.
constexpr qint64 kUnixEpochJulianDay = 2440588;
constexpr double kMsPerDay = 86400000.0;

QString toQString(const icu::UnicodeString& s)
{
    // ICU strings are UTF-16 like QString, so the units copy across unchanged.
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

struct EraDate
{
    int era = 0;
    int year = 0;
};

// ICU's Japanese calendar, with the era names of its formatter. The calendar is
// a clone of the formatter's own, so both keep GMT: a date is taken as midnight
// GMT of its day, and no time zone can move it to the day before.
class EraCalendar
{
public:
    EraCalendar()
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale("ja_JP@calendar=japanese");
        // The pattern only serves to build a formatter; it is never used to format, only to reach
        // the calendar and the era symbols.
        m_formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"GGGG"), locale, status);
        if (U_FAILURE(status)) {
            qWarning("ICU has no Japanese calendar (%s); era dates stay empty", u_errorName(status));
            m_formatter.reset();
            return;
        }
        m_formatter->setTimeZone(*icu::TimeZone::getGMT());
        // The calendar is cloned after the time zone is set, so the clone is in GMT too.
        m_calendar.reset(m_formatter->getCalendar()->clone());

        const icu::DateFormatSymbols* symbols = m_formatter->getDateFormatSymbols();
        int32_t count = 0;
        // ICU indexes era names by era number, which is what UCAL_ERA returns, so name(era) needs
        // no mapping.
        const icu::UnicodeString* names = symbols->getEraNames(count);
        for (int32_t i = 0; i < count; ++i)
            m_names.append(toQString(names[i]));
        const icu::UnicodeString* letters = symbols->getNarrowEras(count);
        for (int32_t i = 0; i < count; ++i)
            m_letters.append(toQString(letters[i]));
        // Parsing accepts only eras from the one containing 1900-01-01 onward; if this lookup
        // fails, the value stays 0 and every era is accepted.
        if (const auto meiji = eraOf(QDate(1900, 1, 1)))
            m_firstModernEra = meiji->era;
    }

    bool isValid() const { return m_calendar != nullptr; }

    std::optional<EraDate> eraOf(const QDate& date)
    {
        if (!isValid())
            return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        // Days since 1970 are multiplied by 86400000 ms: 1970-01-02 becomes 86400000, midnight GMT
        // of that day.
        m_calendar->setTime(double(date.toJulianDay() - kUnixEpochJulianDay) * kMsPerDay, status);
        const int era = m_calendar->get(UCAL_ERA, status);
        const int year = m_calendar->get(UCAL_YEAR, status);
        if (U_FAILURE(status))
            return std::nullopt;
        return EraDate{era, year};
    }

    // The date, or nullopt when it does not exist within that era.
    std::optional<QDate> dateOf(EraDate era, int month, int day)
    {
        if (!isValid())
            return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        // clear() drops fields left by the previous setTime, which would otherwise mix into the
        // new date.
        m_calendar->clear();
        m_calendar->set(UCAL_ERA, era.era);
        m_calendar->set(UCAL_YEAR, era.year);
        // ICU months count from 0.
        m_calendar->set(UCAL_MONTH, month - 1);
        m_calendar->set(UCAL_DATE, day);
        const UDate ms = m_calendar->getTime(status);
        if (U_FAILURE(status))
            return std::nullopt;
        // This converts back to a Julian day; floor rounds any part of a day toward the earlier
        // day, also for negative times before 1970.
        const QDate date = QDate::fromJulianDay(qint64(std::floor(ms / kMsPerDay)) + kUnixEpochJulianDay);
        const auto back = eraOf(date);
        // ICU rolls overflowing fields into later ones (平成32年 into 令和, 2月30日 into March). The date
        // is therefore read back and must give the same era, year, month and day.
        if (!back || back->era != era.era || back->year != era.year || date.month() != month || date.day() != day)
            return std::nullopt;
        return date;
    }

    QString name(int era) const { return m_names.value(era); }
    QString letter(int era) const { return m_letters.value(era); }
    int eraCount() const { return int(m_names.size()); }
    int firstModernEra() const { return m_firstModernEra; }

private:
    std::unique_ptr<icu::SimpleDateFormat> m_formatter;
    std::unique_ptr<icu::Calendar> m_calendar;
    QStringList m_names;
    QStringList m_letters;
    int m_firstModernEra = 0;
};

EraCalendar& eraCalendar()
{
    // thread_local gives each thread its own calendar, since eraOf and dateOf change the
    // calendar's state on every call.
    thread_local EraCalendar instance;
    return instance;
}

enum class DateField { Literal, EraName, EraFirst, EraLetter, EraYear, EraYear2, Year4, Month, Month2, Day, Day2 };

struct Token
{
    DateField field = DateField::Literal;
    QChar literal;
};

// Groups runs of one character: "ggg" is EraName and "yyyy" is Year4. A run with no meaning, such
// as "yy" or "gggg", becomes that many literal characters. Only lower-case letters are recognised.
QList<Token> tokensOf(const QString& pattern)
{
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n) == c)
            ++n;
        std::optional<DateField> field;
        if (c == u'g' && n <= 3)
            field = n == 3 ? DateField::EraName : n == 2 ? DateField::EraFirst : DateField::EraLetter;
        else if (c == u'e' && n <= 2)
            field = n == 2 ? DateField::EraYear2 : DateField::EraYear;
        else if (c == u'y' && n == 4)
            field = DateField::Year4;
        else if (c == u'm' && n <= 2)
            field = n == 2 ? DateField::Month2 : DateField::Month;
        else if (c == u'd' && n <= 2)
            field = n == 2 ? DateField::Day2 : DateField::Day;
        if (field)
            tokens.append({*field, {}});
        else
            for (qsizetype k = 0; k < n; ++k)
                tokens.append({DateField::Literal, c});
        i += n;
    }
    return tokens;
}

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

// Reads a typed date token by token; blanks between the fields are optional.
class DateReader
{
public:
    // NFKC folds full-width digits and letters to ASCII, so "２０２４" reads as 2024.
    explicit DateReader(const QString& text) : m_text(text.normalized(QString::NormalizationForm_KC)) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return m_pos == m_text.size();
    }
    // A blank in the pattern matches any run of blanks, or none, because blanks were already
    // skipped. Other literals are compared after the same normalisation as the text.
    bool literal(QChar c)
    {
        const QString expected = QString(c).normalized(QString::NormalizationForm_KC);
        skipBlanks();
        if (expected.trimmed().isEmpty())
            return true;
        if (!QStringView(m_text).mid(m_pos).startsWith(expected))
            return false;
        m_pos += expected.size();
        return true;
    }
    std::optional<int> number(int minDigits, int maxDigits, bool firstYear = false)
    {
        skipBlanks();
        // "元" reads as year 1, but only where an era year is expected.
        if (firstYear && m_pos < m_text.size() && m_text.at(m_pos) == u'元') {
            ++m_pos;
            return 1;
        }
        int value = 0;
        int digits = 0;
        // maxDigits stops the run, so "yyyymmdd" splits "20240105" into 2024, 01 and 05 without
        // separators.
        while (digits < maxDigits && m_pos < m_text.size() && m_text.at(m_pos) >= u'0' && m_text.at(m_pos) <= u'9') {
            value = value * 10 + (m_text.at(m_pos).unicode() - u'0');
            ++digits;
            ++m_pos;
        }
        if (digits < minDigits)
            return std::nullopt;
        return value;
    }
    // The era given by its name, its letter or its first character; modern eras only.
    std::optional<int> era(EraCalendar& calendar)
    {
        skipBlanks();
        const QStringView rest = QStringView(m_text).mid(m_pos);
        // Eras are tried newest first, and for each era its full name comes before its letter and
        // its first character. Matching ignores case, so "h" finds H.
        for (int e = calendar.eraCount() - 1; e >= calendar.firstModernEra(); --e) {
            for (const QString& form : {calendar.name(e), calendar.letter(e), calendar.name(e).left(1)}) {
                if (!form.isEmpty() && rest.startsWith(form, Qt::CaseInsensitive)) {
                    m_pos += form.size();
                    return e;
                }
            }
        }
        return std::nullopt;
    }

private:
    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace

namespace JapaneseDate {

QString format(const QDate& date, const QString& pattern)
{
    if (!date.isValid())
        return {};
    EraCalendar& calendar = eraCalendar();
    // When ICU gives no era for the date, era fields write nothing while the western fields still
    // print.
    const std::optional<EraDate> era = calendar.eraOf(date);
    QString out;
    for (const Token& t : tokensOf(pattern)) {
        switch (t.field) {
        case DateField::Literal:
            out += t.literal;
            break;
        case DateField::EraName:
            out += era ? calendar.name(era->era) : QString();
            break;
        case DateField::EraFirst:
            out += era ? calendar.name(era->era).left(1) : QString();
            break;
        case DateField::EraLetter:
            out += era ? calendar.letter(era->era) : QString();
            break;
        case DateField::EraYear:
            out += era ? QString::number(era->year) : QString();
            break;
        case DateField::EraYear2:
            out += era ? padded(era->year, 2) : QString();
            break;
        case DateField::Year4:
            out += padded(date.year(), 4);
            break;
        case DateField::Month:
            out += QString::number(date.month());
            break;
        case DateField::Month2:
            out += padded(date.month(), 2);
            break;
        case DateField::Day:
            out += QString::number(date.day());
            break;
        case DateField::Day2:
            out += padded(date.day(), 2);
            break;
        }
    }
    return out;
}

std::optional<QDate> parse(const QString& text, const QString& pattern)
{
    EraCalendar& calendar = eraCalendar();
    DateReader reader(text);
    std::optional<int> era, eraYear, year, month, day;
    for (const Token& t : tokensOf(pattern)) {
        // target says which part the token fills; a repeated field overwrites the earlier value.
        std::optional<int>* target = nullptr;
        std::optional<int> value;
        switch (t.field) {
        case DateField::Literal:
            if (!reader.literal(t.literal))
                return std::nullopt;
            continue;
        case DateField::EraName:
        case DateField::EraFirst:
        case DateField::EraLetter:
            target = &era;
            value = reader.era(calendar);
            break;
        case DateField::EraYear:
        case DateField::EraYear2:
            target = &eraYear;
            value = reader.number(1, 2, true);
            break;
        case DateField::Year4:
            target = &year;
            value = reader.number(4, 4);
            break;
        case DateField::Month:
        case DateField::Month2:
            target = &month;
            value = reader.number(1, 2);
            break;
        case DateField::Day:
        case DateField::Day2:
            target = &day;
            value = reader.number(1, 2);
            break;
        }
        if (!value)
            return std::nullopt;
        *target = value;
    }
    // Text left over after the last token, or a pattern without a month and a day, gives nullopt.
    if (!reader.atEnd() || !month || !day)
        return std::nullopt;
    // A western year takes precedence over any era and era year also read.
    if (year) {
        const QDate date(*year, *month, *day);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    if (era && eraYear)
        return calendar.dateOf({*era, *eraYear}, *month, *day);
    // A pattern with neither a western year nor both an era and an era year gives no date.
    return std::nullopt;
}

} // namespace JapaneseDate
