/*
 * Reads a table of an Access file by running mdbread as a child process, with the file, the table
 * and any columns as arguments and a UTF-8 locale. The exit code and the first line of error
 * output decide the failure. Only a clean exit with no error output leads to parsing standard
 * output. That output is a JSON column line, one bracketed line per row, and a closing object with
 * the row count. Rows are tokenized by hand and converted by their column types, and the whole
 * table is dropped on any bad row. Type checks and user messages for mapping columns to fields are
 * kept alongside.
 */
#include "platform/db/AccessReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <charconv>

namespace {

// Exit codes of mdbread.
constexpr int kNotAccess = 3;
constexpr int kNoTable = 4;
constexpr int kNoColumn = 5;
constexpr int kDamaged = 7;
// A complaint exit is reported as Damaged, the same as error output on a zero exit.
constexpr int kComplained = 8;
constexpr int kCodePage = 10;
constexpr int kOutOfRange = 11;

// The result's table stays empty, so a failure never carries partial rows.
AccessReadResult failure(AccessReadFailure kind, const QString& detail)
{
    AccessReadResult r;
    r.failure = kind;
    r.detail = detail;
    return r;
}

// Column types grouped by how their value token is converted.
enum class Kind { Text, Bool, Long, Double, Currency, Date, Other };

Kind kindOf(const QString& type)
{
    // Numeric and binary columns arrive as string tokens and are kept as text.
    if (type == QLatin1String("text") || type == QLatin1String("memo") || type == QLatin1String("numeric")
        || type == QLatin1String("binary"))
        return Kind::Text;
    if (type == QLatin1String("bool"))
        return Kind::Bool;
    if (type == QLatin1String("long"))
        return Kind::Long;
    if (type == QLatin1String("double"))
        return Kind::Double;
    if (type == QLatin1String("currency"))
        return Kind::Currency;
    if (type == QLatin1String("date"))
        return Kind::Date;
    return Kind::Other;
}

// One value of a row line, in the forms the reader writes.
struct Token
{
    enum { Null, True, False, Number, String } kind = Null;
    // A view into the output buffer, valid only while parse holds that buffer.
    QByteArrayView number;
    QString text;
};

bool unescape(QByteArrayView raw, QString& text)
{
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            bytes += raw[i];
            continue;
        }
        // A backslash as the last byte has nothing to escape.
        if (++i >= raw.size())
            return false;
        switch (raw[i]) {
        case '"':
        case '\\':
        case '/': bytes += raw[i]; break;
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 't': bytes += '\t'; break;
        case 'b': bytes += '\b'; break;
        case 'f': bytes += '\f'; break;
        case 'u': {
            bool ok = false;
            // The check i + 4 < size requires all four hex digits after the u to be present.
            const uint u = i + 4 < raw.size() ? raw.sliced(i + 1, 4).toByteArray().toUInt(&ok, 16) : 0;
            if (!ok)
                return false;
            bytes += QString(QChar(char16_t(u))).toUtf8();
            // This skips the four hex digits; the loop's ++i then moves past the last one.
            i += 4;
            break;
        }
        default: return false;
        }
    }
    text = QString::fromUtf8(bytes);
    return true;
}

// Reads one value starting at at and leaves at just past it. It returns false at the end of the
// line or on a malformed value.
bool readToken(QByteArrayView line, qsizetype& at, Token& token)
{
    if (at >= line.size())
        return false;
    // A keyword must match in full at the current position; the following byte is left for the
    // caller to check.
    const auto word = [&](QByteArrayView w, decltype(Token::kind) kind) {
        if (!line.sliced(at).startsWith(w))
            return false;
        at += w.size();
        token.kind = kind;
        return true;
    };
    switch (line[at]) {
    case 'n': return word("null", Token::Null);
    case 't': return word("true", Token::True);
    case 'f': return word("false", Token::False);
    case '"': {
        const qsizetype start = ++at;
        bool escaped = false;
        for (; at < line.size() && line[at] != '"'; ++at) {
            // A backslash skips the next byte, so an escaped quote does not end the string.
            if (line[at] == '\\') {
                escaped = true;
                ++at;
            }
        }
        // A string with no closing quote fails.
        if (at >= line.size())
            return false;
        const QByteArrayView raw = line.sliced(start, at - start);
        ++at;
        token.kind = Token::String;
        // Only strings with escapes go through unescape; others are decoded directly.
        if (escaped)
            return unescape(raw, token.text);
        token.text = QString::fromUtf8(raw);
        return true;
    }
    default: {
        const qsizetype start = at;
        // A number runs to the next comma or closing bracket and is only validated in convert.
        while (at < line.size() && line[at] != ',' && line[at] != ']')
            ++at;
        token.kind = Token::Number;
        token.number = line.sliced(start, at - start);
        // An empty number, as in [,1], fails.
        return !token.number.isEmpty();
    }
    }
}

// Currency as the reader writes it: its exact decimal text with four decimals.
bool exactCurrency(const QString& text)
{
    // This requires an optional minus, 1 to 15 integer digits, a point and exactly four decimals.
    // For -1234.5000: sign 1, point 5, digits 4, size 10 = 5 + 5, so it passes. 12.50 fails on
    // size, and text with no point gives point -1 and fails.
    const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point - sign < 1 || point - sign > 15 || text.size() != point + 5)
        return false;
    for (qsizetype i = sign; i < text.size(); ++i)
        if (i != point && !text[i].isDigit())
            return false;
    return true;
}

bool convert(Kind kind, const Token& t, QVariant& out)
{
    // Null passes for every kind but Bool, Other included.
    if (t.kind == Token::Null) {
        out = QVariant();
        return kind != Kind::Bool;
    }
    // out is set before the token kind is checked, but the caller drops the row on false.
    switch (kind) {
    case Kind::Text:
        out = t.text;
        return t.kind == Token::String;
    case Kind::Bool:
        out = t.kind == Token::True;
        return t.kind == Token::True || t.kind == Token::False;
    case Kind::Long: {
        qlonglong n = 0;
        // The whole token must be consumed, so 12x fails, and a value too large for qlonglong
        // fails on the error code.
        const auto [end, error] = std::from_chars(t.number.data(), t.number.data() + t.number.size(), n);
        out = n;
        return t.kind == Token::Number && error == std::errc() && end == t.number.data() + t.number.size();
    }
    case Kind::Double: {
        double d = 0;
        const auto [end, error] = std::from_chars(t.number.data(), t.number.data() + t.number.size(), d);
        out = d;
        return t.kind == Token::Number && error == std::errc() && end == t.number.data() + t.number.size();
    }
    case Kind::Currency:
        out = t.text;
        return t.kind == Token::String && exactCurrency(t.text);
    case Kind::Date: {
        // Only ISO text that yields a valid QDateTime is accepted.
        const QDateTime d = QDateTime::fromString(t.text, Qt::ISODate);
        out = d;
        return t.kind == Token::String && d.isValid();
    }
    // A non-null value in a column of unknown type fails the row.
    case Kind::Other: return false;
    }
    return false;
}

// The reader's output: a line of columns, one array per row, a closing count.
// Rows are read here rather than by QJsonDocument: they are most of the time
// an import takes.
bool parse(const QByteArray& output, AccessTable& table, QString& problem)
{
    const QByteArrayView all(output);
    qsizetype pos = 0;
    bool terminated = false;
    // terminated records whether the line ended in a newline, which the closing line must.
    const auto nextLine = [&](QByteArrayView& line) {
        if (pos >= all.size())
            return false;
        qsizetype end = all.indexOf('\n', pos);
        terminated = end >= 0;
        if (!terminated)
            end = all.size();
        line = all.sliced(pos, end - pos);
        // For an unterminated last line, pos ends at size + 1, so the pos check below fails.
        pos = end + 1;
        return true;
    };

    QByteArrayView line;
    // The first line must be a JSON object whose columns value is an array; anything else fails
    // before any row is read.
    const QJsonObject head = nextLine(line) ? QJsonDocument::fromJson(line.toByteArray()).object() : QJsonObject();
    if (!head.value(QLatin1String("columns")).isArray()) {
        problem = QStringLiteral("no column line");
        return false;
    }
    QList<Kind> kinds;
    for (const QJsonValue c : head.value(QLatin1String("columns")).toArray()) {
        // kinds is kept parallel to columns, so kinds[c] converts column c.
        table.columns.append({c[QLatin1String("name")].toString(), c[QLatin1String("type")].toString()});
        kinds.append(kindOf(table.columns.last().type));
    }
    const qsizetype width = table.columns.size();

    while (nextLine(line)) {
        // The closing object must give the count of rows read, end in a newline and be the last
        // line. With 3 rows, {"end":3} followed by a newline at the very end passes.
        if (line.startsWith('{')) {
            const QJsonValue end = QJsonDocument::fromJson(line.toByteArray()).object().value(QLatin1String("end"));
            if (!end.isDouble() || qsizetype(end.toDouble()) != table.rows.size() || !terminated
                || pos != all.size()) {
                problem = QStringLiteral("the closing count does not match");
                return false;
            }
            return true;
        }
        const auto notARow = [&] {
            problem = QStringLiteral("row %1 is not a row of the table").arg(table.rows.size() + 1);
            return false;
        };
        if (!line.startsWith('['))
            return notARow();
        QVariantList row;
        row.reserve(width);
        qsizetype at = 1;
        // Each row must hold exactly width values.
        for (qsizetype c = 0; c < width; ++c) {
            Token token;
            // Values are separated by bare commas; any space before a value or comma fails the
            // row.
            if ((c > 0 && (at >= line.size() || line[at++] != ',')) || !readToken(line, at, token))
                return notARow();
            QVariant value;
            if (!convert(kinds[c], token, value)) {
                problem = QStringLiteral("row %1 holds a value %2 cannot hold")
                              .arg(table.rows.size() + 1)
                              .arg(table.columns[c].name);
                return false;
            }
            row.append(std::move(value));
        }
        // The closing bracket must be the line's last byte, so extra values or trailing characters
        // fail.
        if (at != line.size() - 1 || line[at] != ']')
            return notARow();
        table.rows.append(std::move(row));
    }
    // Output without a closing line fails even when every row parsed.
    problem = QStringLiteral("the output ends early");
    return false;
}

}

namespace {

// A single process-wide value, empty until setDefaultProgram is called.
QString& chosenProgram()
{
    static QString program;
    return program;
}

// The place at the start of a damaged file's or an out-of-range value's line:
// `damaged file: table "T", field "F", row N: …`, each part optional.
AccessPlace placeOf(const QString& reason)
{
    // Table, field and row are each optional, and quoted names may hold backslash escapes. For
    // example, damaged file: table "T", row 12: … gives table T, an empty field and row 12.
    static const QRegularExpression form(QStringLiteral(
        R"re(^(?:damaged file|value out of range): (?:table "((?:[^"\\]|\\.)*)")?(?:(?:, )?field "((?:[^"\\]|\\.)*)")?(?:(?:, )?row (\d+))?: )re"));
    const QRegularExpressionMatch m = form.match(reason);
    AccessPlace place;
    if (!m.hasMatch())
        return place;
    // A group that did not match captures an empty text, which unescapes to empty. A bad escape
    // discards the whole place.
    if (!unescape(m.captured(1).toUtf8(), place.table) || !unescape(m.captured(2).toUtf8(), place.field))
        return AccessPlace();
    // An empty row capture converts to 0, meaning no row.
    place.row = m.captured(3).toLongLong();
    return place;
}

// What the started reader gave: the table, or why there is none.
AccessReadResult answer(QProcess& process, const QString& table, int timeoutMs)
{
    // On timeout the child is killed and reaped before returning. The message rounds down: 30000
    // ms shows as 30 s.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return failure(AccessReadFailure::Stopped, QStringLiteral("no answer within %1 s").arg(timeoutMs / 1000));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return failure(AccessReadFailure::Stopped, QStringLiteral("the reader crashed"));

    const QStringList errorLines = QString::fromUtf8(process.readAllStandardError()).split(
        QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Only the first non-empty line of error output, trimmed, is kept as the reason.
    const QString reason = errorLines.isEmpty() ? QString() : errorLines.first().trimmed();
    switch (process.exitCode()) {
    case 0:
        // A zero exit with error output still counts as a damaged file.
        if (!reason.isEmpty())
            return failure(AccessReadFailure::Damaged, reason);
        break;
    case kDamaged: {
        AccessReadResult r = failure(AccessReadFailure::Damaged, reason);
        r.place = placeOf(reason);
        return r;
    }
    case kOutOfRange: {
        AccessReadResult r = failure(AccessReadFailure::OutOfRange, reason);
        r.place = placeOf(reason);
        return r;
    }
    case kComplained: return failure(AccessReadFailure::Damaged, reason);
    case kCodePage: {
        // Without a number in the reason, the failure is plain Failed with the whole reason.
        static const QRegularExpression number(QStringLiteral("code page (\\d+)"));
        const QRegularExpressionMatch m = number.match(reason);
        return failure(m.hasMatch() ? AccessReadFailure::CodePage : AccessReadFailure::Failed,
                       m.hasMatch() ? m.captured(1) : reason);
    }
    case kNotAccess: return failure(AccessReadFailure::NotAccess, reason);
    // The detail is the requested table name, not the reader's text.
    case kNoTable: return failure(AccessReadFailure::NoTable, table);
    // The column is the text after the first space at or after the fourth character. With no such
    // space, indexOf gives -1 and mid(0) keeps the whole reason.
    case kNoColumn: return failure(AccessReadFailure::NoColumn, reason.mid(reason.indexOf(QLatin1Char(' '), 3) + 1));
    default:
        return failure(AccessReadFailure::Failed,
                       reason.isEmpty() ? QStringLiteral("exit code %1").arg(process.exitCode()) : reason);
    }

    // Only a zero exit with empty error output reaches parsing.
    AccessReadResult result;
    QString problem;
    if (!parse(process.readAllStandardOutput(), result.table, problem))
        return failure(AccessReadFailure::Failed, problem);
    return result;
}

}

// Binary fits no kind, and numeric counts as a number even though its values are read as text.
bool accessTypeFits(AccessKind kind, const QString& type)
{
    switch (kind) {
    case AccessKind::Text: return type == QLatin1String("text") || type == QLatin1String("memo");
    case AccessKind::Number:
        return type == QLatin1String("long") || type == QLatin1String("double") || type == QLatin1String("currency")
               || type == QLatin1String("numeric");
    case AccessKind::Date: return type == QLatin1String("date");
    case AccessKind::YesNo: return type == QLatin1String("bool");
    }
    return false;
}

QString accessMisfitText(AccessKind kind, const QString& type)
{
    // Any other type, such as long, double or numeric, is named 数値型.
    const QString name = type == QLatin1String("text")       ? QStringLiteral("テキスト型")
                         : type == QLatin1String("memo")     ? QStringLiteral("メモ型")
                         : type == QLatin1String("currency") ? QStringLiteral("通貨型")
                         : type == QLatin1String("date")     ? QStringLiteral("日付/時刻型")
                         : type == QLatin1String("bool")     ? QStringLiteral("Yes/No 型")
                         : type == QLatin1String("binary")   ? QStringLiteral("バイナリ型")
                                                             : QStringLiteral("数値型");
    QString needed;
    switch (kind) {
    case AccessKind::Text: needed = QStringLiteral("テキスト型かメモ型"); break;
    case AccessKind::Number: needed = QStringLiteral("数値型か通貨型"); break;
    case AccessKind::Date: needed = QStringLiteral("日付/時刻型"); break;
    case AccessKind::YesNo: needed = QStringLiteral("Yes/No 型"); break;
    }
    // The text begins with の, so it reads on from a column name placed before it.
    return QStringLiteral("の型（%1）は読み込めません。%2が要ります。").arg(name, needed);
}

// Row and field parts appear only when set. With no row and field 単位, the result is テーブル T のフィールド
// 単位.
QString AccessPlace::text() const
{
    QString out = QStringLiteral("テーブル ") + table;
    if (row > 0)
        out += QStringLiteral(" の %1 行目").arg(row);
    if (!field.isEmpty())
        out += (row > 0 ? QStringLiteral("、フィールド ") : QStringLiteral(" のフィールド ")) + field;
    return out;
}

QString AccessReader::defaultProgram()
{
    // An empty setting falls back to mdbread in the running program's folder.
    if (!chosenProgram().isEmpty())
        return chosenProgram();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mdbread"));
}

void AccessReader::setDefaultProgram(const QString& program)
{
    chosenProgram() = program;
}

AccessReader::AccessReader(const QString& program, int timeoutMs)
    : m_program(program)
    , m_timeoutMs(timeoutMs)
{
}

AccessReadResult AccessReader::read(const QString& file, const QString& table, const QStringList& columns) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The locale makes the reader write UTF-8, which is how its output and error text are decoded.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    // Arguments are file, table, then any columns. ReadOnly is used because the child's input is
    // never written.
    process.start(m_program, QStringList{file, table} + columns, QIODevice::ReadOnly);
    // A program that cannot start is reported as ReaderMissing, with the program path as detail.
    if (!process.waitForStarted()) {
        qWarning("%s: %s", qPrintable(m_program), qPrintable(process.errorString()));
        return failure(AccessReadFailure::ReaderMissing, m_program);
    }
    // The process object lives on this stack frame, so a killed or finished child is reaped before
    // read returns.
    AccessReadResult result = answer(process, table, m_timeoutMs);
    // The user is told what to do about a failure; the reader's own reason is for the developer.
    if (!result.ok() && !result.detail.isEmpty())
        qWarning("%s: %s", qPrintable(file), qPrintable(result.detail));
    return result;
}
