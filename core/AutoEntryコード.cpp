#include "core/AutoEntryコード.h"

// A kind without a switch is always registered.
bool registersCode(const QString& kind, const CompanySettings& settings)
{
    for (const auto& [name, flag] : kAutoRegistrationSwitches)
        if (kind == QStringView(name))
            return settings.*flag;
    return true;
}

AutoEntryResult AutoEntryコード(const QString& kind, const QVariant& value, const CompanySettings& settings,
                                const Database& db)
{
    if (!registersCode(kind, settings))
        return {};

    const bool valueIsNull = value.isNull();
    QString text = value.toString();
    // The driver binds a null QString as Null; an empty text must stay a text.
    if (text.isNull())
        text = QStringLiteral("");
    const QVariant bound = valueIsNull ? QVariant() : QVariant(text);

    QVariant freeCode;
    bool listed = false;
    const DbResult read = db.eachRow(
        QStringLiteral("select code, sname from コードマスタ where kcode = ? order by code"), {kind},
        [&](const DbRow& q) {
            const QVariant entry = q.value(1);
            if (!valueIsNull && !entry.isNull() && entry.toString() == text) {
                listed = true;
                return false;
            }
            if (!freeCode.isValid() && (entry.isNull() || entry.toString().isEmpty()))
                freeCode = q.value(0);
            return true;
        });
    // A list that could not be read is not a list without the value.
    if (!read)
        return {false, read};
    if (listed || !freeCode.isValid())
        return {};

    const DbResult written = db.exec(
        QStringLiteral("update コードマスタ set sname = ? where kcode = ? and code = ?"),
        {bound, kind, freeCode});
    if (!written)
        return {false, written};
    return {true, {}};
}
