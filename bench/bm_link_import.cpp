/*
 * Writes a Jet 4 product table of 10,000 rows once and times two ways of reading it.
 * BM_ImportProducts10k runs LinkImport::importProductLink into the test work database and expects
 * all 10,000 rows. BM_RawMdbRead10k opens the same file with libmdb in this process, binds every
 * column and counts the fetched rows. Both take the path from products10k, whose static folder
 * keeps the file for the whole process.
 */
#include "masters/LinkImport.h"
#include "tests/support/AccessWriter.h"
#include "tests/support/TestData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <glib.h>
#include <mdbtools.h>

#include <vector>

namespace {

// A Jet 4 product table of 10,000 rows in a linked application's layout, written once.
const QString& products10k()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        using namespace AccessWriter;
        Table t{QStringLiteral("商品マスタ"),
                {{QStringLiteral("名称"), Type::Text}, {QStringLiteral("単位"), Type::Text},
                 {QStringLiteral("単価"), Type::Currency}, {QStringLiteral("非課税"), Type::YesNo},
                 {QStringLiteral("ふりがな"), Type::Text}, {QStringLiteral("備考"), Type::Memo}},
                {}};
        // (i * 7919) % 10000 scatters readings against names: i = 1 gives 7919 and i = 2 gives
        // 5838. As 7919 shares no factor with 10000, the readings are distinct.
        for (int i = 0; i < 10000; ++i)
            t.rows.append({QStringLiteral("六角ボルト M%1×20").arg(i), QStringLiteral("本"),
                           QStringLiteral("%1.25").arg(i * 7 % 100000), i % 3 == 0,
                           QStringLiteral("ろっかくぼると%1").arg((i * 7919) % 10000), QStringLiteral("在庫品")});
        const QString p = dir.filePath(QStringLiteral("tarnisdata.mdb"));
        if (!write(p, Version::Jet4, {t}))
            qFatal("cannot write the benchmark file");
        return p;
    }();
    return path;
}

void BM_ImportProducts10k(benchmark::State& state)
{
    const QString path = products10k();
    // Built once, so every run imports into the same work database.
    TestDatabases db;
    const AccessReader reader(OVRELTA_MDBREAD);
    for (auto _ : state) {
        const LinkImport::ImportResult out =
            LinkImport::importProductLink(db.work, QStringLiteral("Tarnis販売・仕入管理"), path, reader);
        // Fails the run when the import fails or reports any row count other than 10,000.
        if (!out.ok() || out.rows != 10000)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportProducts10k)->Unit(benchmark::kMillisecond);

// The same rows fetched by libmdb in this process into bound buffers: the floor
// the import is measured against.
void BM_RawMdbRead10k(benchmark::State& state)
{
    const QByteArray path = products10k().toUtf8();
    for (auto _ : state) {
        MdbHandle* mdb = mdb_open(path.constData(), MDB_NOFLAGS);
        if (!mdb) {
            state.SkipWithError("cannot open");
            return;
        }
        mdb_read_catalog(mdb, MDB_TABLE);
        QByteArray name = QStringLiteral("商品マスタ").toUtf8();
        MdbTableDef* table = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
        mdb_read_columns(table);
        // One buffer per column, since mdb_bind_column needs a place to write each fetched value.
        std::vector<std::vector<char>> buffers(table->num_cols, std::vector<char>(MDB_BIND_SIZE));
        for (unsigned int c = 0; c < table->num_cols; ++c)
            mdb_bind_column(table, int(c) + 1, buffers[c].data(), nullptr);
        // Rewinds so that fetching starts from the table's first row.
        mdb_rewind_table(table);
        int rows = 0;
        while (mdb_fetch_row(table))
            ++rows;
        benchmark::DoNotOptimize(rows);
        // The table definition and the handle are freed on every run, so each timed run includes
        // opening and reading the catalog.
        mdb_free_tabledef(table);
        mdb_close(mdb);
        if (rows != 10000)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_RawMdbRead10k)->Unit(benchmark::kMillisecond);

}
