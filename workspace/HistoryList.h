#pragma once

#include "core/Globals.h"
#include "core/RecordCount.h"

#include <QDate>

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

    struct [[nodiscard]] ReadResult
    {
        DbResult result;
        // Quotations that have a customer name: listed rows / stored ones.
        // Its text is txt登録数's.
        RecordCount count;
    };
    // Read見積履歴: refills the list, on failure it keeps its rows. The list
    // starts with the newest kFirstRows; append() adds the others as they are
    // needed, while the counts are those of the whole list from the start.
    ReadResult Read見積履歴(const Filter& filter) const;

    static constexpr int kFirstRows = 500;
    struct [[nodiscard]] Appended
    {
        DbResult result;
        int rows = 0; // 0 with ok: the list holds every quotation of the filter
    };
    // The next `rows` quotations of the filter after those listed. Rows leave
    // the list only with their quotations, so the listed ones are always the
    // newest of the filter.
    Appended append(const Filter& filter, int rows) const;

    // Clear履歴.
    DbResult Clear履歴() const;

    struct [[nodiscard]] DeleteResult
    {
        DbResult result;
        int deleted = 0; // ticked rows removed; 0 with ok: nothing was ticked, nothing changed
    };
    // Delete履歴 after the window's confirmation: the ticked quotations'
    // headers and lines and their list rows, in one transaction, so that the
    // list loses a row only when its quotation is gone.
    DeleteResult Delete履歴() const;

private:
    Database m_db;
};
