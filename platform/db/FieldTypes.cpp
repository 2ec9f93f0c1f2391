/*
 * Keeps one table from type codes to the declarations the schema files use and reads it in both
 * directions, with text handled apart because its size is part of its declaration.
 */
#include "platform/db/FieldTypes.h"

#include <QRegularExpression>

#include <array>

namespace {

struct Mapping
{
    int code;
    // The size handed back with the code; 0 for blob and long text.
    int size;
    const char* declaration;
};

// Yes/no fields added to an existing table stay Null in the old rows, as they
// did with the old engine; readers give Null the meaning each field defines.
constexpr std::array<Mapping, 10> kMappings{{
    {1, 1, "BOOLEAN"},
    {2, 1, "TINYINT"},
    {3, 2, "SMALLINT"},
    {4, 4, "INTEGER"},
    {5, 8, "CURRENCY"},
    {6, 4, "SINGLE"},
    {7, 8, "DOUBLE"},
    {8, 8, "DATETIME"},
    {11, 0, "BLOB"},
    {12, 0, "LONGTEXT"},
}};

// Text stays out of the table because its declaration carries its size.
constexpr int kText = 10;

} // namespace

std::optional<QString> declarationFor(int code, int size)
{
    // A size of 0 or less becomes 255: (10, 0) gives TEXT(255), and (10, 50) gives TEXT(50).
    if (code == kText)
        return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    for (const Mapping& m : kMappings)
        if (m.code == code)
            return QString::fromLatin1(m.declaration);
    return std::nullopt;
}

std::optional<FieldType> fieldTypeOf(const QString& declaration)
{
    static const QRegularExpression text(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    // Trimmed and upper-cased first, so " text(50) " reads as code 10, size 50, and "integer" as
    // code 4, size 4.
    const QString d = declaration.trimmed().toUpper();
    if (const auto m = text.match(d); m.hasMatch())
        return FieldType{kText, m.captured(1).toInt()};
    for (const Mapping& m : kMappings)
        if (d == QLatin1String(m.declaration))
            return FieldType{m.code, m.size};
    return std::nullopt;
}

bool hasTextAffinity(const QString& declaration)
{
    const QString type = declaration.toUpper();
    // INT is tested first, as in SQLite's affinity rules, so a declaration naming both takes
    // integer affinity. LONGTEXT and TEXT(50) are text; BLOB and TINYINT are not.
    return !type.contains(QLatin1String("INT"))
        && (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
            || type.contains(QLatin1String("TEXT")));
}
