#include "workspace/CreateNewTable.h"

#include "core/ReadingKeys.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <QtDebug>

#include <algorithm>

namespace {

const QString kSettings = QStringLiteral("自社情報");
const QString kReading = QStringLiteral("ふりがな");
const QString kReadingKey = QStringLiteral("かなキー");
const QString kKeyedTables[] = {QStringLiteral("顧客マスタ"), QStringLiteral("商品マスタ")};

// The steps of the pass as a failure names them to the user.
const QString kAddingFields = QStringLiteral("データベースの項目追加");
const QString kMakingIndexes = QStringLiteral("データベースの索引の作成");
const QString kUpdating = QStringLiteral("データベースの更新");

// The items of one step that could not be made, each with the engine's text.
struct Failures
{
    QStringList fields;
    QStringList indexes;
    QSet<QString> fieldNames; // "table.field" of each entry of `fields`

    void field(const QString& name, const QString& why)
    {
        fields << name + QStringLiteral(" (") + why + QLatin1Char(')');
        fieldNames.insert(name);
    }
};

// The program's own indexes of the data file, as schema/data.sql makes them in a new one.
const QString kOwnIndexes[] = {
    QStringLiteral("顧客マスタ_かなキー ON 顧客マスタ (かなキー)"),
    QStringLiteral("商品マスタ_かなキー_名称 ON 商品マスタ (かなキー, 名称)"),
    QStringLiteral("商品マスタ_品種_かなキー_名称 ON 商品マスタ (品種, かなキー, 名称)"),
    QStringLiteral("商品マスタ_規格_かなキー_名称 ON 商品マスタ (規格, かなキー, 名称)"),
    QStringLiteral("商品マスタ_品種_規格_かなキー_名称 ON 商品マスタ (品種, 規格, かなキー, 名称)"),
    QStringLiteral("商品マスタ_品種_名称 ON 商品マスタ (品種, 名称)"),
    QStringLiteral("商品マスタ_規格_名称 ON 商品マスタ (規格, 名称)"),
    QStringLiteral("商品マスタ_品種_規格_名称 ON 商品マスタ (品種, 規格, 名称)"),
    QStringLiteral("顧客マスタ_かなキー_ふりがな ON 顧客マスタ (かなキー, ふりがな) WHERE 顧客名 IS NOT NULL"),
    QStringLiteral("商品マスタ_かなキー_ふりがな ON 商品マスタ (かなキー, ふりがな)"),
    QStringLiteral("見積書ヘッダ_日付_伝票番号 ON 見積書ヘッダ (日付, 伝票番号)"),
    QStringLiteral("見積書ヘッダ_顧客名 ON 見積書ヘッダ (顧客名)"),
};

// A reading changed without its key, as another tool changes it, loses the
// key, so that the next fill writes the key of the new reading.
const QString kKeyTriggers[] = {
    QStringLiteral("顧客マスタ_読み変更 after update of ふりがな on 顧客マスタ"),
    QStringLiteral("商品マスタ_読み変更 after update of ふりがな on 商品マスタ"),
};

// A field list that cannot be read is not up to date either: the upgrade runs
// and tells its own failure.
bool isUpToDate(const Database& data)
{
    for (const QString& t : kKeyedTables) {
        if (const DbRead<QStringList> fields = data.columns(t); !fields.result || !fields.value.contains(kReadingKey))
            return false;
    }
    if (const DbRead<QStringList> fields = data.columns(kSettings);
        !fields.result || !fields.value.contains(QStringLiteral("Version")))
        return false;
    // A version that cannot be read is not up to date: the upgrade runs and tells its own failure.
    const DbRead<QVariant> version = data.scalar(
        QStringLiteral("select Version from main.自社情報 order by rowid limit 1"));
    return version.result && version.value.toString() == kSchemaVersion;
}

// Marks the listed fields that table `t` has, then adds the ones it lacks.
// A field that cannot be added is noted in `failures` and the others go on;
// only a failure of the scratch lists stops the pass.
DbResult upgradeTable(const Database& data, const Database& work, const QString& t, Failures* failures)
{
    DbResult r = work.exec(QStringLiteral("update work.テーブル更新情報 set 存在 = 0"));
    if (!r)
        return r;
    const DbRead<QStringList> fields = data.columns(t);
    if (!fields.result)
        return fields.result;
    for (const QString& f : fields.value) {
        // The old engine compared field names without regard to case.
        r = work.exec(QStringLiteral("update work.テーブル更新情報 set 存在 = 1 "
                                     "where テーブル名 = ? and フィールド名 = ? collate nocase"),
                      {t, f});
        if (!r)
            return r;
    }
    if (const DbRead<bool> found = data.hasTable(t); !found.result || !found.value)
        return found.result;
    return work.eachRow(
        QStringLiteral("select フィールド名, 型, 長さ from work.テーブル更新情報 "
                       "where テーブル名 = ? and coalesce(存在, 0) = 0 order by rowid"),
        {t}, [&](const DbRow& missing) {
            const QString field = t + QLatin1Char('.') + missing.value(0).toString();
            const int code = missing.value(1).toInt();
            const auto declaration = declarationFor(code, missing.value(2).toInt());
            if (!declaration) {
                failures->field(field, QStringLiteral("型 %1").arg(code));
                return true;
            }
            const DbResult added = data.exec(QStringLiteral("alter table main.%1 add column %2 %3")
                                                 .arg(quoteIdentifier(t),
                                                      quoteIdentifier(missing.value(0).toString()),
                                                      *declaration));
            if (!added)
                failures->field(field, added.engineText);
            return true;
        });
}

// The listed fields that the data file's tables still lack.
QStringList missingFields(const Database& data, const Database& work)
{
    QStringList absent;
    // An unread list holds no field back.
    ignoreResult(work.eachRow(
        QStringLiteral("select テーブル名, フィールド名 from work.テーブル更新情報 order by rowid"), {},
        [&](const DbRow& row) {
            const QString t = row.value(0).toString();
            const QString f = row.value(1).toString();
            // A table the data file lacks gets no field and does not hold the stamp back,
            // nor does one that cannot be read.
            const DbRead<bool> found = data.hasTable(t);
            ignoreResult(found.result);
            if (!found.value)
                return true;
            const DbRead<QStringList> fields = data.columns(t);
            ignoreResult(fields.result);
            if (fields.result && !fields.value.contains(f, Qt::CaseInsensitive))
                absent << t + QLatin1Char('.') + f;
            return true;
        }));
    return absent;
}

// Writes the reading keys that rows written by other tools left Null, as
// kanaKey() writes them, then makes the indexes and triggers the file lacks.
// An index or trigger that cannot be made is noted in `failures`.
DbResult addIndexesAndKeys(const Database& data, Failures* failures,
                           const std::function<void(const QString&)>& progress)
{
    // The key columns do not wait for the field list: a work file kept from an
    // older version lists fields without them.
    for (const QString& t : kKeyedTables) {
        const DbRead<QStringList> fields = data.columns(t);
        if (!fields.result)
            return fields.result.about(kAddingFields);
        if (fields.value.isEmpty() || fields.value.contains(kReadingKey))
            continue;
        const DbResult added = data.exec(QStringLiteral("alter table main.%1 add column %2 TEXT(255)")
                                             .arg(quoteIdentifier(t), quoteIdentifier(kReadingKey)));
        if (!added)
            failures->field(t + QLatin1Char('.') + kReadingKey, added.engineText);
    }
    for (const QString& t : kKeyedTables) {
        const DbRead<QStringList> fields = data.columns(t);
        if (!fields.result)
            return fields.result.about(kAddingFields);
        if (!fields.value.contains(kReadingKey) || !fields.value.contains(kReading))
            continue;
        if (const DbResult r = fillAllReadingKeys(data, t, progress); !r)
            return r;
    }
    for (const QString& index : kOwnIndexes) {
        // A table or field the data file lacks gets no index, as it gets no field.
        const DbRead<QStringList> read =
            data.columns(index.section(QStringLiteral(" ON "), 1).section(QLatin1Char(' '), 0, 0));
        if (!read.result)
            return read.result.about(kMakingIndexes);
        const QStringList& fields = read.value;
        const QStringList indexed =
            index.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).split(QStringLiteral(", "));
        if (!std::all_of(indexed.begin(), indexed.end(), [&](const QString& f) { return fields.contains(f); }))
            continue;
        const DbResult made = data.exec(QStringLiteral("create index if not exists main.") + index);
        if (!made)
            failures->indexes << index.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" (") + made.engineText + QLatin1Char(')');
    }
    for (const QString& trigger : kKeyTriggers) {
        const QString table = trigger.section(QStringLiteral(" on "), 1);
        const DbRead<QStringList> fields = data.columns(table);
        if (!fields.result)
            return fields.result.about(kMakingIndexes);
        if (!fields.value.contains(kReadingKey))
            continue;
        const DbResult made = data.exec(
            QStringLiteral("create trigger if not exists main.%1 when new.ふりがな is not old.ふりがな "
                           "and new.かなキー is old.かなキー begin update %2 set かなキー = null "
                           "where rowid = new.rowid; end")
                .arg(trigger, table));
        if (!made)
            failures->indexes << trigger.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" (") + made.engineText + QLatin1Char(')');
    }
    return {};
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

DbResult CreateNewTable(const Database& data, const Database& work, const std::function<void(const QString&)>& progress)
{
    const bool upToDate = isUpToDate(data);

    // A file already up to date is seldom written: its start does not wait
    // for, nor fail under, a write another program holds.
    Transaction transaction(data, upToDate ? Transaction::Lock::AtFirstWrite : Transaction::Lock::AtBegin);
    if (!transaction.isActive())
        return transaction.result().about(kUpdating);

    // Without the field list there is nothing to add, and the stamp is written.
    const DbRead<bool> listed = work.hasTable(QStringLiteral("テーブル更新情報"));
    if (!listed.result)
        return listed.result.about(kUpdating);
    Failures failures;
    DbResult r;
    if (!upToDate && listed.value) {
        r = work.exec(QStringLiteral("delete from work.更新テーブル名"));
        if (r)
            r = work.exec(QStringLiteral("insert into work.更新テーブル名 (テーブル名) "
                                         "select distinct テーブル名 from work.テーブル更新情報 "
                                         "order by テーブル名"));
        QStringList tables;
        if (r) {
            r = work.eachRow(QStringLiteral("select テーブル名 from work.更新テーブル名 order by rowid"), {},
                             [&tables](const DbRow& row) {
                                 tables << row.value(0).toString();
                                 return true;
                             });
        }
        for (const QString& t : std::as_const(tables)) {
            if (!r)
                break;
            r = upgradeTable(data, work, t, &failures);
        }
    }
    if (!r)
        return r.about(kAddingFields);
    // A failed fill of the keys is named by its step.
    if (r = addIndexesAndKeys(data, &failures, progress ? progress : [](const QString&) {}); !r)
        return r;

    // A field of an existing table that could not be added, or an index that
    // could not be made, holds the stamp back, so that the next start tries it again.
    QStringList absent = upToDate || !listed.value ? QStringList() : missingFields(data, work);
    // A field whose failure is told with its cause is not told again.
    absent.removeIf([&](const QString& field) { return failures.fieldNames.contains(field); });
    const bool fieldsFailed = !absent.isEmpty() || !failures.fields.isEmpty();
    if (fieldsFailed || !failures.indexes.isEmpty()) {
        r = transaction.commit();
        if (!r)
            return r.about(kUpdating);
        QStringList lines;
        if (!absent.isEmpty())
            lines << QStringLiteral("追加できなかった項目: ") + absent.join(QStringLiteral(", "));
        lines << failures.fields << failures.indexes;
        const QString what = !fieldsFailed          ? kMakingIndexes
            : failures.indexes.isEmpty()            ? kAddingFields
                                                    : QStringLiteral("データベースの項目追加と索引の作成");
        return DbResult::failure(what, lines.join(QLatin1Char('\n')));
    }
    if (upToDate)
        return transaction.commit().about(kUpdating);

    const DbRead<QStringList> settingsFields = data.columns(kSettings);
    if (!settingsFields.result)
        return settingsFields.result.about(kAddingFields);
    if (settingsFields.value.contains(QStringLiteral("Version"))
        && settingsFields.value.contains(QStringLiteral("LastUpdate"))) {
        r = writeStamp(data);
        if (!r)
            return r.about(kAddingFields);
    } else {
        // Without the stamp fields the pass repeats at every start and then changes nothing.
        qWarning("自社情報 has no Version/LastUpdate field: the schema stamp is not written");
    }
    return transaction.commit().about(kUpdating);
}
