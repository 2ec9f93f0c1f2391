#include "platform/db/AccessReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Exit codes of mdbread.
constexpr int kNotAccess = 3;
constexpr int kNoTable = 4;
constexpr int kNoColumn = 5;
constexpr int kDamaged = 7;
constexpr int kComplained = 8;

AccessReadResult failure(AccessReadFailure kind, const QString& detail)
{
    AccessReadResult r;
    r.failure = kind;
    r.detail = detail;
    return r;
}

bool convert(const QString& type, const QJsonValue& v, QVariant& out)
{
    if (v.isNull()) {
        out = QVariant();
        return type != QLatin1String("bool");
    }
    if (type == QLatin1String("text") || type == QLatin1String("memo") || type == QLatin1String("numeric")
        || type == QLatin1String("binary")) {
        out = v.toString();
        return v.isString();
    }
    if (type == QLatin1String("bool")) {
        out = v.toBool();
        return v.isBool();
    }
    if (type == QLatin1String("long")) {
        const double d = v.toDouble();
        out = qlonglong(d);
        return v.isDouble() && double(qlonglong(d)) == d;
    }
    if (type == QLatin1String("double")) {
        out = v.toDouble();
        return v.isDouble();
    }
    if (type == QLatin1String("currency")) {
        static const QRegularExpression exact(QStringLiteral("^-?\\d{1,15}\\.\\d{4}$"));
        out = v.toString();
        return v.isString() && exact.match(v.toString()).hasMatch();
    }
    if (type == QLatin1String("date")) {
        const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
        out = t;
        return v.isString() && t.isValid();
    }
    return false;
}

// The reader's output: a line of columns, one array per row, a closing count.
bool parse(const QByteArray& output, AccessTable& table, QString& problem)
{
    const QList<QByteArray> lines = output.split('\n');
    qsizetype n = 0;
    auto nextLine = [&]() -> QByteArray { return n < lines.size() ? lines[n++] : QByteArray(); };

    const QJsonObject head = QJsonDocument::fromJson(nextLine()).object();
    if (!head.value(QLatin1String("columns")).isArray()) {
        problem = QStringLiteral("no column line");
        return false;
    }
    for (const QJsonValue c : head.value(QLatin1String("columns")).toArray())
        table.columns.append({c[QLatin1String("name")].toString(), c[QLatin1String("type")].toString()});
    const qsizetype width = table.columns.size();

    while (n < lines.size()) {
        const QByteArray line = nextLine();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (doc.isObject()) {
            const QJsonValue end = doc.object().value(QLatin1String("end"));
            if (!end.isDouble() || qsizetype(end.toDouble()) != table.rows.size() || n != lines.size() - 1
                || !lines.last().isEmpty()) {
                problem = QStringLiteral("the closing count does not match");
                return false;
            }
            return true;
        }
        if (!doc.isArray() || doc.array().size() != width) {
            problem = QStringLiteral("row %1 is not a row of the table").arg(table.rows.size() + 1);
            return false;
        }
        const QJsonArray values = doc.array();
        QVariantList row;
        row.reserve(width);
        for (qsizetype c = 0; c < width; ++c) {
            QVariant value;
            if (!convert(table.columns[c].type, values[c], value)) {
                problem = QStringLiteral("row %1 holds a value %2 cannot hold")
                              .arg(table.rows.size() + 1)
                              .arg(table.columns[c].name);
                return false;
            }
            row.append(value);
        }
        table.rows.append(row);
    }
    problem = QStringLiteral("the output ends early");
    return false;
}

}

namespace {

QString& chosenProgram()
{
    static QString program;
    return program;
}

}

QString AccessReader::defaultProgram()
{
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
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(m_program, QStringList{file, table} + columns, QIODevice::ReadOnly);
    if (!process.waitForStarted())
    {
        qWarning("%s: %s", qPrintable(m_program), qPrintable(process.errorString()));
        return failure(AccessReadFailure::ReaderMissing, m_program);
    }
    if (!process.waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return failure(AccessReadFailure::Stopped, QStringLiteral("no answer within %1 s").arg(m_timeoutMs / 1000));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return failure(AccessReadFailure::Stopped, QStringLiteral("the reader crashed"));

    const QStringList errorLines = QString::fromUtf8(process.readAllStandardError()).split(
        QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString reason = errorLines.isEmpty() ? QString() : errorLines.first().trimmed();
    switch (process.exitCode()) {
    case 0:
        if (!reason.isEmpty())
            return failure(AccessReadFailure::Damaged, reason);
        break;
    case kDamaged:
    case kComplained: return failure(AccessReadFailure::Damaged, reason);
    case kNotAccess: return failure(AccessReadFailure::NotAccess, reason);
    case kNoTable: return failure(AccessReadFailure::NoTable, table);
    case kNoColumn: return failure(AccessReadFailure::NoColumn, reason.mid(reason.indexOf(QLatin1Char(' '), 3) + 1));
    default:
        return failure(AccessReadFailure::Failed,
                       reason.isEmpty() ? QStringLiteral("exit code %1").arg(process.exitCode()) : reason);
    }

    AccessReadResult result;
    QString problem;
    if (!parse(process.readAllStandardOutput(), result.table, problem))
        return failure(AccessReadFailure::Failed, problem);
    return result;
}
