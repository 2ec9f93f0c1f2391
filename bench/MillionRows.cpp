/*
 * Builds, once per benchmark process, the million-row data files the benchmarks read, and the
 * names their rows carry. mastersOnly fills a folder with products and customers; folder copies
 * that file and adds quotations with their lines; unkeyedMastersDataPath copies it again and
 * clears every かなキー. Each build drops a table's indexes, bulk-writes inside one transaction and
 * recreates them before the commit. Finished files go into, and come back from, the folder named
 * by OVRELTA_BENCH_CACHE, and static locals keep each result for later calls.
 */
#include "bench/MillionRows.h"

#include "bench/MixedMasters.h"
#include "bench/MixedReading.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtDebug>

namespace MillionRows {

namespace {

// Indexes are made after the rows: a million inserts into nine indexes cost
// far more than sorting each once.
QStringList dropIndexes(const Database& data, const QString& table)
{
    // The names and statements are gathered first, so the drops run only after the read of
    // sqlite_master has ended; indexes SQLite makes for keys have no sql and are left alone.
    QStringList made;
    QStringList names;
    require(data.eachRow(QStringLiteral("select name, sql from sqlite_master where type = 'index' and tbl_name = ? "
                                "and sql is not null"),
                 {table}, [&](const DbRow& row) {
                     names << row.value(0).toString();
                     made << row.value(1).toString();
                     return true;
                 }),
            "list indexes");
    for (const QString& name : std::as_const(names))
        require(data.exec(QStringLiteral("drop index %1").arg(quoteIdentifier(name))), "drop index");
    // The saved create statements let makeIndexes rebuild exactly the indexes that were dropped.
    return made;
}

void makeIndexes(const Database& data, const QStringList& made)
{
    for (const QString& sql : made)
        require(data.exec(sql), "create index");
}

void fillMasters(const Database& data)
{
    // A negative cache size is in KiB, so about 400 MB of page cache for the bulk writes.
    require(data.exec(QStringLiteral("pragma cache_size = -400000")), "cache");
    // The drops, two million inserts and the rebuilds share one transaction, committed once.
    require(data.exec(QStringLiteral("begin")), "begin");
    const QStringList products = dropIndexes(data, QStringLiteral("商品マスタ"));
    const QStringList customers = dropIndexes(data, QStringLiteral("顧客マスタ"));
    // For i = 123 this writes 商品0000123, 品種23, M3 and a price of 10000 × 26 = 260000.
    for (int i = 1; i <= kRows; ++i)
        writeProduct(data, {.name = productName(i),
                            .kind = QStringLiteral("品種%1").arg(i % 50),
                            .size = QStringLiteral("M%1").arg(i % 30),
                            .price = 10000 * (i % 97),
                            .reading = mixedReading(i, QStringLiteral("しょうひん"))});
    for (int i = 1; i <= kRows; ++i)
        writeCustomer(data, fullCustomer(i, customerName(i)));
    makeIndexes(data, products);
    makeIndexes(data, customers);
    require(data.exec(QStringLiteral("commit")), "commit");
}

// Quotations numbered 1 to kRows, about 300 a day from 2000-01-01, each for a
// customer of the master, with 10 lines of products of the master.
void fillQuotations(const Database& data)
{
    require(data.exec(QStringLiteral("begin")), "begin");
    const QStringList headers = dropIndexes(data, QStringLiteral("見積書ヘッダ"));
    const QStringList lines = dropIndexes(data, QStringLiteral("見積書"));
    // The recursive n counts 1 to kRows; i / 300 is integer division, so numbers 1 to 299 fall on
    // 2000-01-01 and 300 on the next day. The customer is 1 + (i × 7919) mod kRows padded to seven
    // digits, the same name quotationCustomer gives: i = 1 gives 顧客0007920.
    require(data.exec(QStringLiteral(
                       "insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 顧客情報, 敬称, メモ, 件名, 有効期限, 支払条件, "
                       "受渡場所, 納期, 消費税, 税抜計, 合計, 調整額, 見積金額, 印鑑1, 印鑑2, 印鑑3, 印鑑4, 済) "
                       "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                       "select i, date('2000-01-01', '+' || (i / 300) || ' days'), "
                       "'顧客' || substr('0000000' || (1 + (i * 7919) % ?), -7), "
                       "'〒100-0001' || char(13, 10) || '東京都千代田区' || (i % 300), '様', 'メモ' || i, "
                       "'件名 第' || i || '号 工事一式', '１ヶ月', '従来通り', '貴社指定場所', '別途打合せ', "
                       "500000, 5000000, 5500000, 0, 5500000, '承認', '', '', '担当', 0 from n"),
                   {kRows, kRows}),
         "headers");
    require(data.exec(QStringLiteral(
                       "insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 品種, 規格, 数量, 単位, 単価, "
                       "金額, 備考, 非課税, ふりがな, 小計) "
                       "with recursive l(n) as (select 1 union all select n + 1 from l where n < 10) "
                       "select h.伝票番号, h.顧客名, h.日付, l.n, 1, "
                       "'商品' || substr('0000000' || (1 + (h.伝票番号 * 31 + l.n) % ?), -7), "
                       "'品種' || (l.n % 50), 'M' || (l.n % 30), 10000, '個', 5000000, 5000000, '', 0, "
                       "'しょうひん', 0 from 見積書ヘッダ h, l"),
                   {kRows}),
         "lines");
    makeIndexes(data, headers);
    makeIndexes(data, lines);
    // The highest quotation number is set to kRows, matching the headers just written.
    require(data.exec(QStringLiteral("update 自社情報 set 最大見積書番号 = ?, 顧客自動登録 = 1, 商品自動登録 = 1"), {kRows}),
         "settings");
    require(data.exec(QStringLiteral("commit")), "commit");
}

// Making the files takes minutes: when OVRELTA_BENCH_CACHE names a folder,
// each file is made once into it under `name` and copied from there after.
bool copyFromCache(const QString& name, const QString& to)
{
    // An empty variable returns false at once, as does any failed step; the caller then builds the
    // file itself. The target is removed first because QFile::copy does not overwrite.
    const QString cache = qEnvironmentVariable("OVRELTA_BENCH_CACHE");
    const QString cached = QDir(cache).filePath(name);
    return !cache.isEmpty() && QFile::exists(cached) && (!QFile::exists(to) || QFile::remove(to))
        && QFile::copy(cached, to);
}

void keepInCache(const QString& name, const QString& from)
{
    const QString cache = qEnvironmentVariable("OVRELTA_BENCH_CACHE");
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return;
    const QString cached = QDir(cache).filePath(name);
    // Copying under a .part name and renaming afterwards means an interrupted copy never sits
    // under the name copyFromCache looks for.
    const QString partial = cached + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(from, partial) || !QFile::rename(partial, cached))
        qWarning() << "cannot keep" << name << "in" << cache;
}

const TempDataFolder& mastersOnly()
{
    static TempDataFolder masters;
    static bool filled = false;
    const QString name = QStringLiteral("million-masters-1.mdb");
    // filled is set after a cache hit too, so later calls neither copy nor build again.
    if (!filled && !copyFromCache(name, masters.dataPath())) {
        fillFolder(masters, fillMasters);
        keepInCache(name, masters.dataPath());
    }
    filled = true;
    return masters;
}

} // namespace

QString productName(int i)
{
    // Padding to seven digits keeps text order equal to number order: 42 gives 商品0000042.
    return QStringLiteral("商品%1").arg(i, 7, 10, QLatin1Char('0'));
}

QString customerName(int i)
{
    return QStringLiteral("顧客%1").arg(i, 7, 10, QLatin1Char('0'));
}

QString quotationCustomer(int number)
{
    // The product is taken in 64 bits because number × 7919 passes the int range above 271,181;
    // number 1 gives 顧客0007920.
    return customerName(1 + int((qint64(number) * 7919) % kRows));
}

const TempDataFolder& folder()
{
    static TempDataFolder full;
    static bool filled = false;
    const QString name = QStringLiteral("million-full-1.mdb");
    if (!filled && !copyFromCache(name, full.dataPath())) {
        QFile::remove(full.dataPath());
        // The quotations are added to a copy of the masters file, so the masters are built at most
        // once for both folders; a failed copy ends the process.
        if (!QFile::copy(mastersOnly().dataPath(), full.dataPath()))
            qFatal("cannot copy the benchmark masters");
        fillFolder(full, fillQuotations);
        keepInCache(name, full.dataPath());
    }
    filled = true;
    return full;
}

QString unkeyedMastersDataPath()
{
    static QTemporaryDir dir;
    static QString path;
    // path stays empty when the temporary folder is not valid or the copy fails, and a later call
    // then tries again.
    if (path.isEmpty() && dir.isValid()) {
        const QString made = dir.filePath(QStringLiteral("unkeyed.mdb"));
        const QString name = QStringLiteral("million-unkeyed-1.mdb");
        if (copyFromCache(name, made)) {
            path = made;
            return path;
        }
        if (!QFile::copy(mastersOnly().dataPath(), made))
            return {};
        const QString connection = QStringLiteral("bench-million-unkeyed");
        require(DbConnection::open(connection, made, mastersOnly().workPath(), {}, {}), "open");
        const Database data(connection, QStringLiteral("main"));
        require(data.exec(QStringLiteral("begin")), "begin");
        for (const QString& table : {QStringLiteral("商品マスタ"), QStringLiteral("顧客マスタ")}) {
            const QStringList indexes = dropIndexes(data, table);
            // As in fillMasters, the indexes are off while a million rows are updated, and rebuilt
            // afterwards.
            require(data.exec(QStringLiteral("update %1 set かなキー = null").arg(table)), "keys");
            makeIndexes(data, indexes);
        }
        require(data.exec(QStringLiteral("commit")), "commit");
        // The connection is closed after the commit and before the file is copied into the cache.
        DbConnection::close(connection);
        keepInCache(name, made);
        path = made;
    }
    return path;
}

} // namespace MillionRows
