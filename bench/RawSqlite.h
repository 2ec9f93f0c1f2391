#pragma once

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

// Bare SQLite on a benchmark's files, as the floors beside the program use them.

// Opens a database file for writing; null, and the benchmark skipped, when it cannot be opened.
inline sqlite3* openRaw(const QString& path, benchmark::State& state)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        sqlite3_close(raw);
        return nullptr;
    }
    return raw;
}

// The work file attached as the program attaches it: written without waiting for the disk.
inline void attachWork(sqlite3* raw, const QString& path)
{
    sqlite3_exec(raw,
                 QStringLiteral("attach '%1' as work; pragma work.synchronous = off; pragma work.journal_mode = truncate")
                     .arg(path)
                     .toUtf8()
                     .constData(),
                 nullptr, nullptr, nullptr);
}

// The copies of the masters into the work lists in each window's default
// order, the cheapest way: the products by name (品名順) walking the name's
// index, which costs less than sorting them; the customers by reading,
// sorted, which costs less than walking the reading's index and looking up
// each row.
inline const QByteArray kProductCopy = QByteArrayLiteral(
    "insert into w商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) "
    "select 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな from 商品マスタ order by 名称; ");
inline const QByteArray kCustomerCopy = QByteArrayLiteral(
    "insert into w顧客マスタ (顧客名, 顧客情報, ふりがな, 敬称, 顧客区分) "
    "select 顧客名, 顧客情報, ふりがな, 敬称, 顧客区分 from 顧客マスタ not indexed "
    "order by かなキー, ふりがな, 顧客名; ");
