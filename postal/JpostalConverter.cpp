/*
 * Turns a folder of JSONP data files into a new dictionary. convert lists the data files in name
 * order, readRows cuts each file down to the array inside its call and parses it, and addRows
 * checks every row and passes the first six texts to one PostalDictionaryWriter. A single DbResult
 * is carried through all three. The first failure stops the loop and skips finish(), so the
 * writer's destructor deletes its temporary file.
 */
#include "postal/JpostalConverter.h"

#include "postal/PostalDictionaryWriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace {

// Only the first six fields are checked and kept; any later fields, such as the readings, may hold
// any type.
constexpr int kFieldsUsed = 6;

bool isSevenDigitCode(const QString& field)
{
    // Static, so it is compiled only once; the anchors make "_1000001" match but "_100" or
    // "_10000012" fail.
    static const QRegularExpression code(QStringLiteral("^_[0-9]{7}$"));
    return code.match(field).hasMatch();
}

// The array inside "callback( … );".
DbResult readRows(const QString& path, QJsonArray* rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DbResult::failure(path, file.errorString());
    const QByteArray text = file.readAll();
    // The first '(' and the last ')' bound the argument, so parentheses inside its strings do not
    // cut it short.
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    // A file with no '(' or ')', or with the ')' before the '(', is refused.
    if (open < 0 || close < open)
        return DbResult::failure(path, QStringLiteral("not a JSONP call"));
    QJsonParseError error;
    // For "f([1]);" open is 1 and close is 4, so mid(2, 2) yields "[1]".
    const QJsonDocument doc = QJsonDocument::fromJson(text.mid(open + 1, close - open - 1), &error);
    if (error.error != QJsonParseError::NoError)
        return DbResult::failure(path, error.errorString());
    if (!doc.isArray())
        return DbResult::failure(path, QStringLiteral("the call's argument is not an array"));
    *rows = doc.array();
    return {};
}

DbResult addRows(const QString& path, const QJsonArray& rows, PostalDictionaryWriter& writer)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonArray row = rows.at(i).toArray();
        // toArray gives an empty array for an element that is not an array, so such an element
        // fails here together with rows that are too short.
        bool texts = rows.at(i).isArray() && row.size() >= kFieldsUsed;
        for (qsizetype f = 0; texts && f < kFieldsUsed; ++f)
            texts = row.at(f).isString();
        if (!texts)
            return DbResult::failure(path, QStringLiteral("row %1 is not a row of texts").arg(i + 1));
        const QString code = row.at(0).toString();
        // A row without the leading '_' fails the whole conversion; a row that has '_' but not
        // seven digits is only skipped below.
        if (!code.startsWith(QLatin1Char('_')))
            return DbResult::failure(path, QStringLiteral("row %1 has no code").arg(i + 1));
        if (!isSevenDigitCode(code))
            continue;
        // mid(1) drops the '_', so the dictionary stores the bare seven digits.
        const DbResult r = writer.add({code.mid(1), row.at(1).toString(), row.at(2).toString(),
                                       row.at(3).toString(), row.at(4).toString(), row.at(5).toString()});
        if (!r)
            return r;
    }
    return {};
}

} // namespace

namespace JpostalConverter {

DbResult convert(const QString& jsonFolder, const QString& dictionaryPath, int* entries)
{
    const QDir dir(jsonFolder);
    static const QRegularExpression dataFile(QStringLiteral("^[0-9]{3}\\.json$"));
    // The filter keeps only names such as "013.json" and ignores every other file in the folder.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name).filter(dataFile);
    if (files.isEmpty())
        return DbResult::failure(jsonFolder, QStringLiteral("no NNN.json files"));

    PostalDictionaryWriter writer(dictionaryPath);
    DbResult r = writer.begin();
    for (qsizetype i = 0; r && i < files.size(); ++i) {
        const QString path = dir.filePath(files.at(i));
        QJsonArray rows;
        r = readRows(path, &rows);
        if (r)
            r = addRows(path, rows, writer);
    }
    // Files holding only index rows would produce an empty dictionary, so that case is refused and
    // finish() is never reached.
    if (r && writer.count() == 0)
        r = DbResult::failure(jsonFolder, QStringLiteral("no postal codes found"));
    if (r)
        r = writer.finish();
    // The count excludes duplicates the writer skipped, and it is set only when the conversion
    // succeeds.
    if (r && entries)
        *entries = writer.count();
    return r;
}

} // namespace JpostalConverter
