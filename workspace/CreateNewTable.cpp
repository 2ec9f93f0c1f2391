#include "workspace/CreateNewTable.h"

#include "platform/db/FieldTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QtDebug>

namespace {

const QString kSettings = QStringLiteral("自社情報");

bool isUpToDate(const Database& data)
{
    if (!data.columns(kSettings).contains(QStringLiteral("Version")))
        return false;
    const QVariant version = data.scalar(
        QStringLiteral("select Version from main.自社情報 order by rowid limit 1"));
    return version.toString() == kSchemaVersion;
}

// Marks the listed fields that table `t` has, then adds the ones it lacks.
// A field that cannot be added is noted in `failures` and the others go on;
// only a failure of the scratch lists stops the pass.
DbResult upgradeTable(const Database& data, const Database& work, const QString& t,
                      QStringList* failures)
{
    DbResult r = work.exec(QStringLiteral("update work.テーブル更新情報 set 存在 = 0"));
    if (!r)
        return r;
    for (const QString& f : data.columns(t)) {
        // The old engine compared field names without regard to case.
        r = work.exec(QStringLiteral("update work.テーブル更新情報 set 存在 = 1 "
                                     "where テーブル名 = ? and フィールド名 = ? collate nocase"),
                      {t, f});
        if (!r)
            return r;
    }
    if (!data.hasTable(t))
        return {};
    QSqlQuery missing = work.query(
        QStringLiteral("select フィールド名, 型, 長さ from work.テーブル更新情報 "
                       "where テーブル名 = ? and coalesce(存在, 0) = 0 order by rowid"),
        {t}, &r);
    if (!r)
        return r;
    while (missing.next()) {
        const QString field = t + QLatin1Char('.') + missing.value(0).toString();
        const int code = missing.value(1).toInt();
        const auto declaration = declarationFor(code, missing.value(2).toInt());
        if (!declaration) {
            *failures << field + QStringLiteral(" (型 %1)").arg(code);
            continue;
        }
        const DbResult added = data.exec(QStringLiteral("alter table main.%1 add column %2 %3")
                                             .arg(quoteIdentifier(t),
                                                  quoteIdentifier(missing.value(0).toString()),
                                                  *declaration));
        if (!added)
            *failures << field + QStringLiteral(" (") + added.engineText + QLatin1Char(')');
    }
    return {};
}

// The listed fields that the data file's tables still lack.
QStringList missingFields(const Database& data, const Database& work)
{
    QStringList absent;
    QSqlQuery q = work.query(QStringLiteral(
        "select テーブル名, フィールド名 from work.テーブル更新情報 order by rowid"));
    while (q.next()) {
        const QString t = q.value(0).toString();
        const QString f = q.value(1).toString();
        // A table the data file lacks gets no field and does not hold the stamp back.
        if (data.hasTable(t) && !data.columns(t).contains(f, Qt::CaseInsensitive))
            absent << t + QLatin1Char('.') + f;
    }
    return absent;
}

DbResult writeStamp(const Database& data)
{
    Recordset rs = Recordset::open(data, kSettings);
    if (!rs.isOpen())
        return rs.result();
    if (rs.bof()) {
        rs.addNew();
    } else {
        rs.moveFirst();
        rs.edit();
    }
    rs.setValue(QStringLiteral("Version"), kSchemaVersion);
    rs.setValue(QStringLiteral("LastUpdate"), kSchemaLastUpdate);
    return rs.update();
}

} // namespace

DbResult CreateNewTable(const Database& data, const Database& work)
{
    if (isUpToDate(data))
        return {};

    Transaction transaction(data);
    if (!transaction.isActive())
        return transaction.result();

    // Without the field list there is nothing to add, and the stamp is written.
    const bool listed = work.hasTable(QStringLiteral("テーブル更新情報"));
    DbResult r;
    if (listed)
        r = work.exec(QStringLiteral("delete from work.更新テーブル名"));
    if (listed && r)
        r = work.exec(QStringLiteral("insert into work.更新テーブル名 (テーブル名) "
                                     "select distinct テーブル名 from work.テーブル更新情報 "
                                     "order by テーブル名"));
    QStringList tables;
    if (listed && r) {
        QSqlQuery q = work.query(QStringLiteral("select テーブル名 from work.更新テーブル名 order by rowid"),
                                 {}, &r);
        while (q.next())
            tables << q.value(0).toString();
    }
    QStringList failures;
    for (const QString& t : std::as_const(tables)) {
        if (!r)
            break;
        r = upgradeTable(data, work, t, &failures);
    }
    if (!r)
        return r;

    // A field of an existing table that could not be added holds the stamp
    // back, so that the next start tries it again.
    const QStringList absent = listed ? missingFields(data, work) : QStringList();
    if (!absent.isEmpty()) {
        r = transaction.commit();
        if (!r)
            return r;
        QString text = QStringLiteral("追加できなかった項目: ") + absent.join(QStringLiteral(", "));
        if (!failures.isEmpty())
            text += QLatin1Char('\n') + failures.join(QLatin1Char('\n'));
        return DbResult::failure(QStringLiteral("データベースの項目追加"), text);
    }

    const QStringList settingsFields = data.columns(kSettings);
    if (settingsFields.contains(QStringLiteral("Version"))
        && settingsFields.contains(QStringLiteral("LastUpdate"))) {
        r = writeStamp(data);
        if (!r)
            return r;
    } else {
        // Without the stamp fields the pass repeats at every start and then changes nothing.
        qWarning("自社情報 has no Version/LastUpdate field: the schema stamp is not written");
    }
    return transaction.commit();
}
