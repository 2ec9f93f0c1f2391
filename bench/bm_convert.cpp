/*
 * Builds an old-format Jet 3 data file once, with seven tables of quotation data, and times
 * converting it. BM_Convert copies that file into a fresh set of test databases on each run and
 * times only ExecChg97to2000. BM_ConvertReadOnly times just reading the seven tables through the
 * same reader and checks the total row count. The file and its temporary folder are statics in
 * oldFile, so both benchmarks share one copy for the whole process.
 */
#include "settings/DataConversion.h"
#include "tests/support/AccessWriter.h"
#include "tests/support/TestData.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace AccessWriter;

// Keeps the pairs in the order given, so each table's columns line up with the values in its rows.
QList<Column> columns(std::initializer_list<std::pair<const char16_t*, Type>> list)
{
    QList<Column> out;
    for (const auto& [name, type] : list)
        out.append({QString::fromUtf16(name), type});
    return out;
}

// An old-format file of 1,000 quotations of 20 lines, 1,000 customers and
// 1,000 products, written once.
const QString& oldFile()
{
    // Static so the folder, and the file written into it, last until the process exits; a local
    // folder would delete the file as soon as oldFile returned.
    static QTemporaryDir dir;
    // The lambda runs only on the first call; later calls return the stored path without writing
    // again.
    static const QString path = [] {
        // 最大見積書番号 of 1000 matches the highest quotation number the loop below writes.
        Table settings{QStringLiteral("自社情報"),
                       columns({{u"自社名", Type::Text}, {u"最大見積書番号", Type::Long}, {u"顧客自動登録", Type::YesNo}}),
                       {{QStringLiteral("大和商会"), 1000, true}}};
        Table customers{QStringLiteral("顧客マスタ"),
                        columns({{u"顧客名", Type::Text}, {u"顧客情報", Type::Memo}, {u"ふりがな", Type::Text},
                                 {u"敬称", Type::Text}}),
                        {}};
        Table products{QStringLiteral("商品マスタ"),
                       columns({{u"名称", Type::Text}, {u"品種", Type::Text}, {u"規格", Type::Text}, {u"単位", Type::Text},
                                {u"単価", Type::Currency}, {u"非課税", Type::YesNo}, {u"ふりがな", Type::Text}}),
                       {}};
        Table codes{QStringLiteral("コードマスタ"),
                    columns({{u"kcode", Type::Text}, {u"code", Type::Text}, {u"Sname", Type::Text}}), {}};
        Table headers{QStringLiteral("見積書ヘッダ"),
                      columns({{u"伝票番号", Type::Long}, {u"顧客名", Type::Text}, {u"日付", Type::Date},
                               {u"消費税", Type::Currency}, {u"税抜計", Type::Currency}, {u"合計", Type::Currency},
                               {u"見積金額", Type::Currency}, {u"敬称", Type::Text}, {u"済", Type::YesNo},
                               {u"顧客情報", Type::Memo}, {u"件名", Type::Text}, {u"メモ", Type::Memo}}),
                      {}};
        Table lines{QStringLiteral("見積書"),
                    columns({{u"顧客名", Type::Text}, {u"日付", Type::Date}, {u"伝票番号", Type::Long},
                             {u"伝票区分", Type::Long}, {u"行番号", Type::Long}, {u"名称", Type::Text},
                             {u"品種", Type::Text}, {u"単位", Type::Text}, {u"数量", Type::Currency},
                             {u"単価", Type::Currency}, {u"金額", Type::Currency}, {u"非課税", Type::YesNo},
                             {u"ふりがな", Type::Text}, {u"小計", Type::YesNo}, {u"備考", Type::Text}}),
                    {}};
        Table cover{QStringLiteral("表紙情報"),
                    columns({{u"テンプレート名", Type::Text}, {u"タイトル1", Type::Text}}),
                    {{QStringLiteral("標準"), QStringLiteral("御見積書")}}};
        // Writes 99 unit codes with the code zero-padded to two digits: i = 0 gives "01" and i =
        // 98 gives "99".
        for (int i = 0; i < 99; ++i)
            codes.rows.append({QStringLiteral("単位"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                               QStringLiteral("単位%1").arg(i)});
        // Each pass adds one customer, one product, one quotation header and that quotation's 20
        // lines.
        for (int i = 0; i < 1000; ++i) {
            const QString customer = QStringLiteral("株式会社顧客%1").arg(i);
            // (i * 7919) % 1000 keeps readings out of name order. i = 1 gives 919 and i = 2 gives
            // 838. Because 7919 shares no factor with 1000, each of the 1,000 readings is
            // distinct.
            customers.rows.append({customer, QStringLiteral("〒100-0001\r\n東京都千代田区%1").arg(i),
                                   QStringLiteral("こきゃく%1").arg((i * 7919) % 1000), QStringLiteral("御中")});
            // The price text is i followed by ".25" (i = 3 gives "3.25"), and every third product
            // is non-taxable.
            products.rows.append({QStringLiteral("六角ボルト M%1×20").arg(i), QStringLiteral("鋼材"), QStringLiteral("M%1").arg(i),
                                  QStringLiteral("本"), QStringLiteral("%1.25").arg(i), i % 3 == 0,
                                  QStringLiteral("ろっかくぼると%1").arg(i)});
            // Dates cycle over 365 days, so customer 365 shares customer 0's day.
            const QDateTime date(QDate(2004, 1, 1).addDays(i % 365), QTime(10, 0));
            // Quotation numbers run from 1 to 1000 and are repeated in each of that quotation's
            // lines. The amounts are fixed, and the last memo is null.
            headers.rows.append({i + 1, customer, date, QStringLiteral("100"), QStringLiteral("2000"),
                                 QStringLiteral("2100"), QStringLiteral("2100"), QStringLiteral("御中"), false,
                                 QStringLiteral("東京都"), QStringLiteral("件名%1").arg(i), QVariant()});
            // Line numbers run from 0 to 19, which gives 1000 × 20 = 20,000 line rows.
            for (int line = 0; line < 20; ++line)
                lines.rows.append({customer, date, i + 1, 1, line, QStringLiteral("六角ボルト M%1×20").arg(line),
                                   QStringLiteral("鋼材"), QStringLiteral("本"), QStringLiteral("10"),
                                   QStringLiteral("10.5"), QStringLiteral("105"), false,
                                   QStringLiteral("ろっかくぼると"), false, QVariant()});
        }
        const QString p = dir.filePath(QStringLiteral("OvreltaData.mdb"));
        // qFatal ends the whole run, because neither benchmark can go on without the file.
        if (!write(p, Version::Jet3, {settings, customers, products, codes, headers, lines, cover}))
            qFatal("cannot write the benchmark file");
        return p;
    }();
    return path;
}

// The same seven tables that oldFile writes, read one by one by BM_ConvertReadOnly.
const char16_t* const kOldTables[] = {u"自社情報", u"顧客マスタ", u"商品マスタ", u"コードマスタ",
                                      u"見積書ヘッダ", u"見積書", u"表紙情報"};

// The whole conversion into a fresh data file, end to end.
void BM_Convert(benchmark::State& state)
{
    // Called before the loop, so the one-time writing of the file is never counted in a run.
    const QString file = oldFile();
    const AccessReader reader(OVRELTA_MDBREAD);
    for (auto _ : state) {
        // Creating the databases and copying the file happen while timing is paused, so each timed
        // conversion starts from untouched files.
        state.PauseTiming();
        auto db = std::make_unique<TestDatabases>();
        if (!QFile::copy(file, db->folder().path() + QStringLiteral("OvreltaData.mdb")))
            state.SkipWithError("cannot copy the old file");
        state.ResumeTiming();
        // Only this call is timed.
        const ConversionResult out = ExecChg97to2000(db->data, db->folder().path(), {}, reader);
        if (!out.ok())
            state.SkipWithError("conversion failed");
        // Tearing down the databases is also left out of the timing.
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);

// Reading the same seven tables alone: the part of the conversion that the
// reader process takes.
void BM_ConvertReadOnly(benchmark::State& state)
{
    const QString file = oldFile();
    const AccessReader reader(OVRELTA_MDBREAD);
    for (auto _ : state) {
        // The count restarts on each run so that every run is checked on its own.
        qsizetype rows = 0;
        for (const char16_t* table : kOldTables) {
            const AccessReadResult read = reader.read(file, QString::fromUtf16(table));
            if (!read.ok())
                state.SkipWithError("read failed");
            rows += read.table.rows.size();
        }
        // 1 settings + 1000 customers + 1000 products + 99 codes + 1000 headers + 20,000 lines + 1
        // cover = 23,101 rows.
        if (rows != 1 + 1000 + 1000 + 99 + 1000 + 20000 + 1)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_ConvertReadOnly)->Unit(benchmark::kMillisecond);

} // namespace
