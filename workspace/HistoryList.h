#pragma once

#include "core/Globals.h"
#include "core/RecordCount.h"

#include <QDate>

#include <optional>

// The history tab's list w履歴リスト: the stored quotations' headers, newest
// first, by an optional customer and date range.
class HistoryList
{
public:
    explicit HistoryList(const Database& db = dbWork) : m_db(db) {}

    struct Filter
    {
        QString 顧客名;  // "" = every customer; otherwise the exact name
        QDate 開始;      // invalid = no lower bound
        QDate 終了;      // invalid = no upper bound
    };

    struct ReadResult
    {
        DbResult result;
        // Quotations that have a customer name: listed rows / stored ones.
        // Its text is txt登録数's.
        RecordCount count;
        // Every quotation the list holds, with a name or without.
        int listed = 0;
    };
    // Read見積履歴: empties the list and counts it; on failure it keeps its
    // rows. The list's rows are written as they are viewed, by fill().
    ReadResult Read見積履歴(const Filter& filter) const;

    // How many quotations the filter lists, nullopt when that cannot be read.
    std::optional<int> size(const Filter& filter) const;

    // Writes the rows at positions first to first + count - 1 of the list of
    // `listed` quotations that it does not hold yet, each under rowseq =
    // position + 1. A gap is read on from the nearest row the list holds on
    // either side, or from either end, whichever is closer: paging on, or
    // jumping to the end, reads only the rows shown. Rows leave the list only
    // with their quotations, and those after them move up.
    DbResult fill(const Filter& filter, int listed, int first, int count) const;

    // Clear履歴.
    DbResult Clear履歴() const;

    struct DeleteResult
    {
        DbResult result;
        int deleted = 0; // ticked rows removed; 0 with ok: nothing was ticked, nothing changed
    };
    // Delete履歴 after the window's confirmation: the ticked quotations'
    // headers and lines and their list rows, in one transaction, so that the
    // list loses a row only when its quotation is gone; the rows after a
    // removed one take the positions before them.
    DeleteResult Delete履歴() const;

private:
    Database m_db;
};
