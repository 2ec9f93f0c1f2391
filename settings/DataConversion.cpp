/*
 * Converts an old Access data file into the current database inside one transaction, which is
 * committed only after every step has succeeded. ExecChg97to2000 finds the old file, opens the
 * transaction and runs a Conversion. The Conversion's steps run in a fixed order: company info,
 * customers, products, code table, quotation headers, quotation lines and cover sheets. Each step
 * reads its old table whole through the AccessReader, sorts it, and matches its columns against
 * the current table's fields before converting each value. Rows that cannot give a usable key are
 * listed as skipped. An unreadable, misfitting or out-of-range value stops the whole conversion
 * with a message telling the user what to repair in Access.
 */
#include "settings/DataConversion.h"

#include "core/InputLimits.h"
#include "platform/db/KanaFold.h"
#include "platform/db/Transaction.h"
#include "settings/OldValue.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using namespace OldValue;

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QStringList names(std::initializer_list<const char16_t*> list)
{
    QStringList out;
    for (const char16_t* n : list)
        out << s(n);
    return out;
}

// What stopped the reading of the old file, naming it, with what to do.
QString readFailureText(const AccessReadResult& read, const QString& file)
{
    // Every message names the old file. Messages about damage end with the advice to repair the
    // file in Access and run the conversion again.
    const QString repair = QStringLiteral("Access で修復してから、もう一度実行してください。");
    switch (read.failure) {
    case AccessReadFailure::None: return {};
    case AccessReadFailure::ReaderMissing:
        return QStringLiteral("読込プログラム %1 を起動できません。プログラムを入れ直してください。").arg(read.detail);
    case AccessReadFailure::NotAccess:
        return QStringLiteral("%1 は Access のデータベースではありません。壊れているようです。").arg(file) + repair;
    case AccessReadFailure::NoTable:
        return QStringLiteral("%1 にテーブル %2 がありません。壊れているようです。").arg(file, read.detail) + repair;
    case AccessReadFailure::NoColumn:
        return QStringLiteral("%1 にフィールド %2 がありません。壊れているようです。").arg(file, read.detail) + repair;
    case AccessReadFailure::Damaged:
        // A damaged value at a known field and row asks the user to re-enter that value. A known
        // place that is not a single value is named as damaged, and with no place only the file is
        // named.
        if (read.place.isValue())
            return QStringLiteral("%1 の%2 の値が壊れているか、読み取れない文字を含んでいます。").arg(file, read.place.text())
                   + QStringLiteral("Access でこの値を確かめて入れ直してから、もう一度実行してください。");
        if (!read.place.isEmpty())
            return QStringLiteral("%1 の%2 が壊れているようです。").arg(file, read.place.text()) + repair;
        return QStringLiteral("%1 は壊れているようです。").arg(file) + repair;
    case AccessReadFailure::OutOfRange:
        return QStringLiteral("%1 の%2 の値は数値の範囲を外れています。").arg(file, read.place.text())
               + QStringLiteral("Access でこの値を確かめて入れ直してから、もう一度実行してください。");
    case AccessReadFailure::CodePage:
        return QStringLiteral("%1 の文字はコードページ %2 で書かれていて、読み込めません。").arg(file, read.detail)
               + QStringLiteral("日本語版の Access で作られたファイルか確かめてください。");
    case AccessReadFailure::Stopped:
    case AccessReadFailure::Failed: return QStringLiteral("%1 は壊れているようです。").arg(file) + repair;
    }
    // This line is reached only for a failure value the switch does not list.
    return {};
}

// A failed database action told as a failure of the conversion's `action`,
// with the engine's text, or what failed when the engine gave none.
DbResult failureOf(const QString& action, const DbResult& r)
{
    // When the engine gave no text, `what` becomes the cause. The engine's error code is kept in
    // either case.
    return DbResult::failure(action, r.engineText.isEmpty() ? r.what : r.engineText, r.code);
}

// A current field: its name as the table spells it and how it stores a value.
struct Target
{
    QString name;
    Kind kind = Kind::Text;
    bool notNull = false;
};

// What a current field of `kind` takes from an old column.
AccessKind accessKindOf(Kind kind)
{
    // Whole and Currency fields both take an old Number column.
    switch (kind) {
    case Kind::Text: return AccessKind::Text;
    case Kind::Whole:
    case Kind::Currency: return AccessKind::Number;
    case Kind::YesNo: return AccessKind::YesNo;
    case Kind::Date: return AccessKind::Date;
    }
    return AccessKind::Text;
}

// One old table, read whole, and the current table of the same name.
struct OldTable
{
    QString name;
    // Keys are lower-cased, so column() finds a field whatever case the old file or the caller
    // uses. column() gives −1 for an absent field, and value() then gives an invalid QVariant.
    QHash<QString, int> columns; // by lower-case name
    QStringList types;           // by column, as the reader names them
    QList<QVariantList> rows;
    // This list runs parallel to rows after sorting, so each message can point at the row's place
    // in the old file.
    QList<int> rowNumbers;       // 1-based positions in the old file

    int column(const QString& field) const { return columns.value(field.toLower(), -1); }
    QVariant value(int row, const QString& field) const
    {
        const int c = column(field);
        return c < 0 ? QVariant() : rows[row].value(c);
    }
};

// What the windows take typed into the numbers the conversion writes.
std::optional<Money> limitOf(const QString& table, const QString& field)
{
    // Only these table and field pairs are checked against the window limits. Every other value is
    // stored without a range check.
    if (table == u"商品マスタ" && field == u"単価")
        return InputLimits::k商品単価;
    if (table == u"見積書") {
        if (field == u"数量")
            return InputLimits::k数量;
        if (field == u"単価")
            return InputLimits::k単価;
        if (field == u"金額")
            return InputLimits::k金額;
    }
    if (table == u"見積書ヘッダ"
        && (field == u"消費税" || field == u"税抜計" || field == u"合計" || field == u"見積金額" || field == u"調整額"))
        return InputLimits::k金額;
    return std::nullopt;
}

struct Step
{
    const char16_t* progress;
    const char16_t* action;
};

class Conversion
{
public:
    Conversion(const Database& db, const QString& file, const AccessReader& reader,
               const std::function<void(const QString&)>& progress, ConversionResult& outcome)
        : m_db(db), m_file(file), m_reader(reader), m_progress(progress), m_out(outcome)
    {
    }

    bool run()
    {
        using Member = bool (Conversion::*)();
        // Headers convert before lines because CnvMitumori writes lines only for numbers that
        // CnvMitumoriHeader recorded in m_quotations. The progress text is shown before each step,
        // and the step's action names any failure it reports.
        const std::pair<Step, Member> steps[] = {
            {{u"自社情報を変換しています････", u"自社情報を変換"}, &Conversion::CnvJisyaInfo},
            {{u"顧客情報を変換しています････", u"顧客情報を変換"}, &Conversion::CnvKokyaku},
            {{u"商品情報を変換しています････", u"商品情報を変換"}, &Conversion::CnvSyohin},
            {{u"コード表を変換しています････", u"コード表を変換"}, &Conversion::CnvCode},
            {{u"見積書をコンバートしています････", u"見積書ヘッダを変換"}, &Conversion::CnvMitumoriHeader},
            {{u"見積書をコンバートしています････", u"見積書の明細を変換"}, &Conversion::CnvMitumori},
            {{u"表紙をコンバートしています････", u"表紙を変換"}, &Conversion::CnvHyosi},
        };
        for (const auto& [step, member] : steps) {
            if (m_progress)
                m_progress(s(step.progress));
            m_action = s(step.action);
            // The first failing step stops the rest. Its failure is already in m_out.result.
            if (!(this->*member)())
                return false;
        }
        return true;
    }

private:
    // Both overloads return false, so a step can end with `return fail(...)`.
    bool fail(const QString& cause)
    {
        m_out.result = DbResult::failure(m_action, cause);
        return false;
    }
    bool fail(const DbResult& r)
    {
        m_out.result = failureOf(m_action, r);
        return false;
    }
    // A value beyond what its field takes in its window: a damaged or
    // mistaken value, never one to store.
    bool beyond(const OldTable& old, int row, const QString& field, const QVariant& v, const QString& range)
    {
        return fail(QStringLiteral("%1 の%2 の値「%3」は入力できる範囲（%4）を外れています。"
                                   "Access でこの値を確かめて入れ直してから、もう一度実行してください。")
                        .arg(m_file, AccessPlace{old.name, field, old.rowNumbers[row]}.text(), shown(v), range));
    }

    // The old table sorted in its source order, with its key fields present.
    std::optional<OldTable> readOld(const QString& table, const QStringList& order, const QStringList& keys)
    {
        const AccessReadResult read = m_reader.read(m_file, table);
        if (!read.ok()) {
            fail(readFailureText(read, m_file));
            return std::nullopt;
        }
        OldTable old;
        old.name = table;
        for (int c = 0; c < read.table.columns.size(); ++c) {
            old.columns.insert(read.table.columns[c].name.toLower(), c);
            old.types << read.table.columns[c].type;
        }
        // Key fields must exist in the old table. Order fields may be absent, and then every row
        // sorts on a Null for them.
        for (const QString& key : keys) {
            if (old.column(key) < 0) {
                fail(QStringLiteral("%1 のテーブル %2 にフィールド %3 がありません。壊れているようです。"
                                    "Access で修復してから、もう一度実行してください。")
                         .arg(m_file, table, key));
                return std::nullopt;
            }
        }
        // Row indices are sorted rather than rows. stable_sort keeps rows with equal sort keys in
        // file order. For example, rows 1, 2 and 3 with readings か, あ, か come out as 2, 1, 3, and
        // rowNumbers keeps each row's 1-based place in the file.
        QList<int> index(read.table.rows.size());
        std::iota(index.begin(), index.end(), 0);
        QList<int> orderColumns;
        for (const QString& f : order)
            orderColumns << old.column(f);
        // Sort keys are built once per row, not again for each comparison.
        std::vector<std::vector<SortKey>> sortKeys(read.table.rows.size());
        for (qsizetype row = 0; row < read.table.rows.size(); ++row)
            for (int c : orderColumns)
                sortKeys[row].emplace_back(c < 0 ? QVariant() : read.table.rows[row].value(c));
        std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
            for (qsizetype k = 0; k < orderColumns.size(); ++k)
                if (const int r = sortKeys[a][k].compare(sortKeys[b][k]); r != 0)
                    return r < 0;
            return false;
        });
        for (int i : index) {
            old.rows.append(read.table.rows[i]);
            old.rowNumbers.append(i + 1);
        }
        return old;
    }

    std::optional<QHash<QString, Target>> targets(const QString& table)
    {
        QHash<QString, Target> out;
        // The current table's columns are read from its schema and stored under lower-case names,
        // with notnull as a flag.
        const DbResult r = m_db.eachRow(QStringLiteral("select name, type, \"notnull\" from pragma_table_info(?, ?)"),
                                        {table, m_db.schema()}, [&](const DbRow& row) {
                                            const QString name = row.value(0).toString();
                                            out.insert(name.toLower(), {name, kindOf(row.value(1).toString()),
                                                                        row.value(2).toLongLong() != 0});
                                            return true;
                                        });
        if (!r) {
            fail(r);
            return std::nullopt;
        }
        return out;
    }

    // The fields of `list` that both tables have, as the current table names
    // them; an old column of a type its field does not take fails the step.
    // The fields of `textOrNumber` are positions, which old files hold as
    // texts or as numbers.
    struct Written
    {
        QString field;
        int column; // in the old table
        Target target;
    };
    // A field of `list` the old table lacks is noted for the end box when the
    // table has rows, unless it is `optional` (a field older files never had).
    std::optional<QList<Written>> written(const OldTable& old, const QHash<QString, Target>& current,
                                          const QStringList& list, const QStringList& textOrNumber = {},
                                          const QStringList& optional = {})
    {
        QList<Written> out;
        QStringList missing;
        for (const QString& f : list) {
            const int c = old.column(f);
            // A field that the current table has but the old one lacks counts as missing unless it
            // is optional. A field the current table lacks is passed over silently.
            if (c < 0 && current.contains(f.toLower()) && !optional.contains(f))
                missing << f;
            if (c < 0 || !current.contains(f.toLower()))
                continue;
            const Target target = current.value(f.toLower());
            const AccessKind kind = accessKindOf(target.kind);
            const QString& type = old.types[c];
            // A value must fit its field's kind. Fields listed in textOrNumber also accept old
            // Number columns.
            if (!accessTypeFits(kind, type)
                && !(textOrNumber.contains(f) && accessTypeFits(AccessKind::Number, type))) {
                fail(QStringLiteral("%1 の%2 ").arg(m_file, AccessPlace{old.name, f, 0}.text())
                     + accessMisfitText(kind, type)
                     + QStringLiteral("壊れているようです。Access で修復してから、もう一度実行してください。"));
                return std::nullopt;
            }
            out.append({f, c, target});
        }
        // Missing fields are noted only for an old table with rows, in one line per table joined
        // by 、.
        if (!missing.isEmpty() && !old.rows.isEmpty())
            m_out.missing << QStringLiteral("%1: %2").arg(old.name, missing.join(QStringLiteral("、")));
        return out;
    }

    // An old table read whole, the current fields of its table, and the listed
    // fields both have.
    struct Source
    {
        OldTable old;
        QHash<QString, Target> current;
        QList<Written> fields;
    };
    std::optional<Source> source(const QString& table, const QStringList& order, const QStringList& keys,
                                 const QStringList& list, const QStringList& textOrNumber = {},
                                 const QStringList& optional = {})
    {
        std::optional<OldTable> old = readOld(table, order, keys);
        if (!old)
            return std::nullopt;
        std::optional<QHash<QString, Target>> current = targets(table);
        if (!current)
            return std::nullopt;
        std::optional<QList<Written>> fields = written(*old, *current, list, textOrNumber, optional);
        if (!fields)
            return std::nullopt;
        return Source{std::move(*old), std::move(*current), std::move(*fields)};
    }

    std::optional<QVariantList> values(const OldTable& old, int row,
                                       const QList<Written>& fields)
    {
        QVariantList out;
        out.reserve(fields.size());
        // Values follow the order of `fields`, so each upsert or insert column matches its value
        // by position.
        for (const auto& [field, column, target] : fields) {
            const QVariant& v = old.rows[row].at(column);
            const std::optional<QVariant> converted = convert(v, target.kind, target.notNull);
            if (!converted) {
                fail(QStringLiteral("%1 の%2 の値「%3」は変換できません。"
                                    "Access でこの値を直してから、もう一度実行してください。")
                         .arg(m_file, AccessPlace{old.name, field, old.rowNumbers[row]}.text(), shown(v)));
                return std::nullopt;
            }
            const std::optional<Money> limit = limitOf(old.name, field);
            // Null values skip the range check. A value that Money::fromDb cannot read is tested
            // as Money().
            if (limit && !isNull(*converted) && !InputLimits::within(Money::fromDb(*converted).value_or(Money()), *limit)) {
                beyond(old, row, field, v, InputLimits::rangeText(*limit));
                return std::nullopt;
            }
            out.append(*converted);
        }
        return out;
    }

    // Writes over the first current row with the same key (Null matching
    // Null), or adds a row when there is none.
    bool upsert(const QString& table, const QStringList& columns, const QVariantList& values,
                const QStringList& keys, const QVariantList& keyValues)
    {
        QStringList assignments;
        QStringList marks;
        for (const QString& c : columns) {
            assignments << quoteIdentifier(c) + QStringLiteral(" = ?");
            marks << QStringLiteral("?");
        }
        QStringList match;
        // `is ?` lets a Null key match a Null key, which `=` would not.
        for (const QString& k : keys)
            match << quoteIdentifier(k) + QStringLiteral(" is ?");
        const QString quoted = quoteIdentifier(table);
        qint64 changed = 0;
        // Only the matching row with the lowest rowid is updated. The values are bound before the
        // key values, in the order of the placeholders.
        if (const DbResult r = m_db.exec(QStringLiteral("update %1 set %2 where rowid = (select rowid from %1 where %3 "
                                                        "order by rowid limit 1)")
                                             .arg(quoted, assignments.join(QStringLiteral(", ")),
                                                  match.join(QStringLiteral(" and "))),
                                         values + keyValues, &changed);
            !r)
            return fail(r);
        // No updated row means no current row has this key, so the row is inserted.
        if (changed > 0)
            return true;
        QStringList quotedColumns;
        for (const QString& c : columns)
            quotedColumns << quoteIdentifier(c);
        if (const DbResult r = m_db.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                                             .arg(quoted, quotedColumns.join(QStringLiteral(", ")),
                                                  marks.join(QStringLiteral(", "))),
                                         values);
            !r)
            return fail(r);
        return true;
    }

    // Customers, products and cover sheets: every old row over the current row of its key.
    bool copyByKey(const QString& table, const QString& key, const QStringList& list, const QStringList& order,
                   bool withKanaKey)
    {
        const std::optional<Source> src = source(table, order, {key}, list);
        if (!src)
            return false;
        const auto& [old, current, fields] = *src;
        QStringList columns;
        int keyAt = -1;
        int readingAt = -1;
        // keyAt and readingAt are the positions of the key and of ふりがな among the written columns
        // and values.
        for (const auto& [field, column, target] : fields) {
            if (field == key)
                keyAt = int(columns.size());
            if (field == QStringLiteral("ふりがな"))
                readingAt = int(columns.size());
            columns << target.name;
        }
        // かなキー is added only when the step asks for it and ふりがな is written.
        if (withKanaKey && readingAt >= 0)
            columns << QStringLiteral("かなキー");
        for (int row = 0; row < old.rows.size(); ++row) {
            std::optional<QVariantList> v = values(old, row, fields);
            if (!v)
                return false;
            if (withKanaKey && readingAt >= 0)
                v->append(kanaKey(v->at(readingAt)));
            // Rows are upserted in sorted order, so among old rows sharing a key the last one in
            // that order is the one kept.
            if (!upsert(table, columns, *v, {current.value(key.toLower()).name}, {v->at(keyAt)}))
                return false;
        }
        return true;
    }

    bool CnvJisyaInfo()
    {
        const QString table = QStringLiteral("自社情報");
        // No sort and no key fields are needed. An empty old table leaves the current company info
        // untouched.
        const std::optional<OldTable> old = readOld(table, {}, {});
        if (!old)
            return false;
        if (old->rows.isEmpty())
            return true;
        const std::optional<QHash<QString, Target>> current = targets(table);
        if (!current)
            return false;
        const std::optional<QList<Written>> fields = written(
            *old, *current,
            names({u"自社名", u"自社情報", u"年号", u"税区分", u"税端数", u"行端数", u"小数", u"最大見積書番号",
                   u"税計算", u"印刷用紙", u"商品リンクアプリ", u"商品リンクパス", u"顧客リンクアプリ",
                   u"顧客リンクパス", u"TopMargin", u"LeftMargin", u"郵便番号辞書パス", u"YubinDataPath",
                   u"YubinLocalEria", u"YubinLocalEriaSw", u"Version", u"LastUpdate", u"白紙罫線色", u"商品表示順",
                   u"顧客自動登録", u"商品自動登録", u"単位自動登録", u"敬称自動登録", u"有効期限自動登録",
                   u"支払条件自動登録", u"受渡場所自動登録", u"納期自動登録", u"品種自動登録", u"規格自動登録",
                   u"備考自動登録", u"有効期限", u"納期", u"支払条件", u"受渡場所", u"タイトル印字位置"}));
        if (!fields)
            return false;
        // Only the first old row is converted.
        std::optional<QVariantList> v = values(*old, 0, *fields);
        if (!v)
            return false;
        QStringList columns;
        for (const auto& [field, column, target] : *fields)
            columns << target.name;
        // Both flags are always written as 1 and have no old counterpart.
        columns << QStringLiteral("顧客区分自動登録") << QStringLiteral("商品区分自動登録");
        v->append(1);
        v->append(1);

        // An empty table gives a Null rowid, and the row is then inserted rather than updated.
        const auto [rowid, found] = m_db.scalar(QStringLiteral("select rowid from 自社情報 order by rowid limit 1"));
        if (!found)
            return fail(found);
        // The counter only rises: a lower old value would propose the numbers
        // of stored quotations again.
        if (const qsizetype at = columns.indexOf(QStringLiteral("最大見積書番号")); at >= 0 && !isNull(rowid)) {
            const auto [kept, read] =
                m_db.scalar(QStringLiteral("select 最大見積書番号 from 自社情報 where rowid = ?"), {rowid});
            if (!read)
                return fail(read);
            // For example, a kept counter of 120 replaces an old value of 95 or a Null one, while
            // an old 130 is kept.
            if (!isNull(kept) && (isNull(v->at(at)) || kept.toLongLong() > v->at(at).toLongLong()))
                (*v)[at] = kept.toLongLong();
        }
        DbResult r;
        if (isNull(rowid)) {
            QStringList quoted;
            QStringList marks;
            for (const QString& c : columns) {
                quoted << quoteIdentifier(c);
                marks << QStringLiteral("?");
            }
            r = m_db.exec(QStringLiteral("insert into 自社情報 (%1) values (%2)")
                              .arg(quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          *v);
        } else {
            QStringList assignments;
            for (const QString& c : columns)
                assignments << quoteIdentifier(c) + QStringLiteral(" = ?");
            r = m_db.exec(QStringLiteral("update 自社情報 set %1 where rowid = ?").arg(assignments.join(QStringLiteral(", "))),
                          *v + QVariantList{rowid});
        }
        return r ? true : fail(r);
    }

    bool CnvKokyaku()
    {
        // Customers are keyed by 顧客名, sorted by reading, and get a kana key.
        return copyByKey(QStringLiteral("顧客マスタ"), QStringLiteral("顧客名"),
                         names({u"顧客名", u"顧客情報", u"ふりがな", u"敬称"}), {QStringLiteral("ふりがな")}, true);
    }

    bool CnvSyohin()
    {
        return copyByKey(QStringLiteral("商品マスタ"), QStringLiteral("名称"),
                         names({u"名称", u"品種", u"規格", u"単位", u"単価", u"非課税", u"ふりがな"}),
                         {QStringLiteral("ふりがな")}, true);
    }

    bool CnvCode()
    {
        const QString table = QStringLiteral("コードマスタ");
        const QStringList keys = names({u"kcode", u"code"});
        // Rows sort by kcode and then code, and both must exist. code also accepts a Number
        // column.
        const std::optional<Source> src =
            source(table, keys, keys, names({u"kcode", u"code", u"Sname"}), {QStringLiteral("code")});
        if (!src)
            return false;
        const auto& [old, current, fields] = *src;
        QStringList columns;
        for (const auto& [field, column, target] : fields)
            columns << target.name;
        const int codeColumn = old.column(QStringLiteral("code"));
        QSet<QString> kinds;
        // Kinds are read from the current table before any write, so only kinds the current code
        // table already holds are accepted.
        const DbResult r = m_db.eachRow(QStringLiteral("select distinct kcode from コードマスタ"), {},
                                        [&](const DbRow& row) {
                                            kinds.insert(row.value(0).toString());
                                            return true;
                                        });
        if (!r)
            return fail(r);
        for (int row = 0; row < old.rows.size(); ++row) {
            const QVariant kind = old.value(row, QStringLiteral("kcode"));
            const QVariant code = old.rows[row][codeColumn];
            // A row whose kind or code is blank is skipped with its row number.
            if (isBlank(kind) || isBlank(code)) {
                m_out.skipped << QStringLiteral("コードマスタ %1 行目: kcode または code がありません").arg(old.rowNumbers[row]);
                continue;
            }
            // Every kind holds the positions "01" to "99" and no others; an old
            // file holds them as texts or as numbers.
            const std::optional<qint64> n = wholeNumber(code);
            // A code of 7, as a number or as text, gives n = 7 and is stored as "07". A code of 0
            // or 100 is skipped.
            if (!n || *n < 1 || *n > 99) {
                m_out.skipped << QStringLiteral("コードマスタ %1 行目: code「%2」は 01～99 の番号になりません")
                                     .arg(old.rowNumbers[row])
                                     .arg(shown(code));
                continue;
            }
            std::optional<QVariantList> v = values(old, row, fields);
            if (!v)
                return false;
            // Values follow the list order, so position 0 is kcode and position 1 is code.
            if (!kinds.contains(v->at(0).toString())) {
                m_out.skipped << QStringLiteral("コードマスタ %1 行目: kcode「%2」はコード表にありません")
                                     .arg(old.rowNumbers[row])
                                     .arg(shown(kind));
                continue;
            }
            (*v)[1] = QStringLiteral("%1").arg(*n, 2, 10, QLatin1Char('0'));
            // The upsert matches on kind and code together.
            if (!upsert(table, columns, *v, {columns[0], columns[1]}, {v->at(0), v->at(1)}))
                return false;
        }
        return true;
    }

    // Whether a quotation number lies beyond the 32 bits the number field
    // takes; a text that is no number is left to the skip.
    static bool beyondNumbers(const QVariant& v)
    {
        // A Null number is not beyond the range. Text is parsed with rounding and numbers are
        // compared as doubles, so 3000000000 is beyond while "abc" is not and is skipped later.
        if (isNull(v))
            return false;
        if (v.metaType().id() == QMetaType::QString) {
            const std::optional<Money> m = Money::parseRounded(v.toString());
            return m && (*m > Money::fromUnits(std::numeric_limits<qint32>::max())
                         || *m < Money::fromUnits(std::numeric_limits<qint32>::min()));
        }
        const double d = v.toDouble();
        return d > std::numeric_limits<qint32>::max() || d < std::numeric_limits<qint32>::min();
    }
    bool refuseBeyondNumbers(const OldTable& old, int row, const QVariant& number)
    {
        // A number beyond 32 bits stops the whole conversion instead of being skipped.
        return beyond(old, row, QStringLiteral("伝票番号"), number,
                      QStringLiteral("%1～%2").arg(std::numeric_limits<qint32>::min()).arg(std::numeric_limits<qint32>::max()));
    }

    // A quotation number: a whole number that the program can propose.
    std::optional<qint32> quotationNumber(const QVariant& v) const
    {
        // A Null or non-whole value gives nothing, as does a whole number outside the qint32
        // range.
        const std::optional<qint64> n = isNull(v) ? std::nullopt : wholeNumber(v);
        if (!n || *n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(*n);
    }

    bool CnvMitumoriHeader()
    {
        const QString table = QStringLiteral("見積書ヘッダ");
        const QString key = QStringLiteral("伝票番号");
        // Headers sort by number, and 調整額 is optional because older files never had it.
        const std::optional<Source> src = source(
            table, {key}, {key},
            names({u"伝票番号", u"顧客名", u"日付", u"消費税", u"税抜計", u"合計", u"見積金額", u"敬称", u"済",
                   u"顧客情報", u"件名", u"受渡場所", u"支払条件", u"有効期限", u"納期", u"印鑑1", u"印鑑2",
                   u"印鑑3", u"印鑑4", u"メモ", u"調整額"}),
            {}, {QStringLiteral("調整額")});
        if (!src)
            return false;
        const auto& [old, current, fields] = *src;
        QStringList columns;
        for (const auto& [field, column, target] : fields)
            columns << target.name;
        // The stored totals include the adjustment: a header keeps none of the
        // current one, or a recall would show other totals than the old file's.
        const QString adjustment = QStringLiteral("調整額");
        // The Null adjustment is written only when the old table lacks the field and the current
        // one has it.
        const bool noOldAdjustment = old.column(adjustment) < 0 && current.contains(adjustment);
        if (noOldAdjustment)
            columns << adjustment;
        for (int row = 0; row < old.rows.size(); ++row) {
            const QVariant number = old.value(row, key);
            if (beyondNumbers(number))
                return refuseBeyondNumbers(old, row, number);
            const std::optional<qint32> n = quotationNumber(number);
            if (!n) {
                m_out.skipped << QStringLiteral("見積書ヘッダ %1 行目: 伝票番号「%2」は見積書の番号になりません")
                                     .arg(old.rowNumbers[row])
                                     .arg(shown(number));
                continue;
            }
            std::optional<QVariantList> v = values(old, row, fields);
            if (!v)
                return false;
            (*v)[0] = *n;
            if (noOldAdjustment)
                v->append(QVariant());
            if (!upsert(table, columns, *v, {key}, {*n}))
                return false;
            // Only numbers whose header was written are recorded, and CnvMitumori converts lines
            // only for these.
            m_quotations.insert(*n);
        }
        // The counter stays above every stored quotation number.
        const DbResult r = m_db.exec(
            QStringLiteral("update 自社情報 set 最大見積書番号 = (select max(伝票番号) from 見積書ヘッダ) "
                           "where rowid = (select min(rowid) from 自社情報) "
                           "and coalesce(最大見積書番号, -2147483649) < (select max(伝票番号) from 見積書ヘッダ)"));
        return r ? true : fail(r);
    }

    bool CnvMitumori()
    {
        const QString table = QStringLiteral("見積書");
        const QString key = QStringLiteral("伝票番号");
        // The sort runs by customer, date, number, kind and position, so the last row of each line
        // key comes last.
        const QStringList lineKey = names({u"顧客名", u"日付", u"伝票番号", u"伝票区分", u"行番号"});
        const std::optional<Source> src = source(
            table, lineKey, {key},
            names({u"顧客名", u"日付", u"伝票番号", u"伝票区分", u"行番号", u"符号", u"名称", u"品種", u"規格",
                   u"単位", u"数量", u"単価", u"金額", u"非課税", u"ふりがな", u"小計", u"備考"}));
        if (!src)
            return false;
        const auto& [old, current, fields] = *src;
        QStringList columns;
        QStringList marks;
        int numberAt = -1;
        for (const auto& [field, column, target] : fields) {
            if (field == key)
                numberAt = int(columns.size());
            // The names are quoted here because they go straight into the insert.
            columns << quoteIdentifier(target.name);
            marks << QStringLiteral("?");
        }

        // A line overwrites an earlier old line of the same customer, date to
        // the second, number, kind and position; the rest are the quotation's lines.
        QHash<QString, int> lastOfKey;
        QList<int> kept;
        QSet<qint32> orphans;
        for (int row = 0; row < old.rows.size(); ++row) {
            const QVariant number = old.value(row, key);
            if (beyondNumbers(number))
                return refuseBeyondNumbers(old, row, number);
            const std::optional<qint32> n = quotationNumber(number);
            if (!n) {
                m_out.skipped << QStringLiteral("見積書 %1 行目: 伝票番号「%2」は見積書の番号になりません")
                                     .arg(old.rowNumbers[row])
                                     .arg(shown(number));
                continue;
            }
            // Lines without a written header are skipped, and each such number is reported only
            // once.
            if (!m_quotations.contains(*n)) {
                if (!orphans.contains(*n))
                    m_out.skipped << QStringLiteral("見積書 伝票番号 %1 の明細: 見積書ヘッダがありません").arg(*n);
                orphans.insert(*n);
                continue;
            }
            QStringList parts;
            for (const QString& f : lineKey) {
                const QVariant v = old.value(row, f);
                // A Null part becomes \x01 so that it differs from empty text. The parts are
                // joined by the unit separator 0x1f.
                parts << (isNull(v) ? QStringLiteral("\x01") : shown(v));
            }
            const QString k = parts.join(QChar(0x1f));
            // An earlier row with the same key is marked −1. For rows A, B, A′ where A and A′
            // share a key, kept becomes [−1, B, A′].
            if (const auto it = lastOfKey.constFind(k); it != lastOfKey.constEnd())
                kept[*it] = -1;
            lastOfKey.insert(k, int(kept.size()));
            kept.append(row);
        }

        // Every current line of each converted quotation is deleted first. Each quotation then
        // holds exactly the old file's kept lines, added by plain inserts.
        for (const qint32 n : std::as_const(m_quotations))
            if (const DbResult r = m_db.exec(QStringLiteral("delete from 見積書 where 伝票番号 = ?"), {n}); !r)
                return fail(r);
        const QString insert = QStringLiteral("insert into 見積書 (%1) values (%2)")
                                   .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        for (const int row : std::as_const(kept)) {
            if (row < 0)
                continue;
            std::optional<QVariantList> v = values(old, row, fields);
            if (!v)
                return false;
            (*v)[numberAt] = *quotationNumber(old.value(row, key));
            if (const DbResult r = m_db.exec(insert, *v); !r)
                return fail(r);
        }
        return true;
    }

    bool CnvHyosi()
    {
        QStringList list = names({u"テンプレート名", u"タイトル1", u"タイトル2", u"副題1", u"副題2", u"自社名1",
                                  u"自社名2", u"自社情報1", u"自社情報2"});
        // The eight text-info fields come first, then left, top and height for each of the eight
        // positions.
        for (int n = 1; n <= 8; ++n)
            list << QStringLiteral("文字情報%1").arg(n);
        for (int n = 1; n <= 8; ++n)
            list << QStringLiteral("文字位置%1left").arg(n) << QStringLiteral("文字位置%1top").arg(n)
                 << QStringLiteral("文字位置%1height").arg(n);
        // Cover sheets are keyed and sorted by template name and get no kana key.
        return copyByKey(QStringLiteral("表紙情報"), QStringLiteral("テンプレート名"), list,
                         {QStringLiteral("テンプレート名")}, false);
    }

    Database m_db;
    QString m_file;
    // These three members refer to the caller's objects, which must outlive the Conversion.
    // ExecChg97to2000 creates it only for the span of one call.
    const AccessReader& m_reader;
    const std::function<void(const QString&)>& m_progress;
    ConversionResult& m_out;
    QString m_action;
    QSet<qint32> m_quotations; // the numbers whose old header was written
};

} // namespace

QString findOldDataFile(const QString& folder)
{
    const QString name = QStringLiteral("OvreltaData.mdb");
    const QDir dir(folder);
    // The exact name is used when it is a visible file. Otherwise the first file, in name order,
    // whose name matches ignoring case is used; QDir::Files leaves hidden files out.
    if (const QFileInfo exact(dir.filePath(name)); exact.isFile() && !exact.isHidden())
        return exact.filePath();
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files)
        if (file.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return file.filePath();
    return {};
}

ConversionResult ExecChg97to2000(const Database& db, const QString& folder,
                                  const std::function<void(const QString&)>& progress, const AccessReader& reader)
{
    ConversionResult out;
    const QString file = findOldDataFile(folder);
    // With no old file, found stays false and the result stays empty.
    if (file.isEmpty())
        return out;
    out.found = true;
    const QString action = QStringLiteral("データを変換");
    // All steps share this one transaction and are committed together below.
    Transaction transaction(db);
    if (!transaction.isActive()) {
        out.result = failureOf(action, transaction.result());
        return out;
    }
    // On failure the skipped and missing lists are cleared, so the outcome reports only the
    // failure.
    if (!Conversion(db, file, reader, progress, out).run()) {
        out.skipped.clear();
        out.missing.clear();
        return out;
    }
    // A failed commit is reported as a failure of the whole conversion, while the skipped and
    // missing lists are kept.
    if (const DbResult r = transaction.commit(); !r)
        out.result = failureOf(action, r);
    return out;
}
