#pragma once

#include "core/Globals.h"

#include <optional>

// Proc管理 "最大見積書番号": the highest stored quotation number, kept in the
// first row of 自社情報 and read afresh on every call. It only proposes
// numbers; nothing keeps them unique.
class QuotationCounter
{
public:
    explicit QuotationCounter(const Database& db = dbData) : m_db(db) {}

    // "Get": the number to propose, one above both the highest kept number
    // and every stored quotation number (1 with neither). nullopt when the
    // highest is already the largest 32-bit number, or when either could not
    // be read (the result says why): txtNo then stays empty, since a number
    // proposed without both could be one already stored.
    DbRead<std::optional<qint32>> next() const;

    // "Set", inside the store's transaction. An empty counter counts as 0 and
    // the counter only ever rises: once it was set to 1 whatever was stored,
    // so after a data reset the proposals ran into stored quotations.
    DbResult raise(qint32 stored) const;

private:
    struct Kept
    {
        bool rowExists = false;
        qint64 highest = 0;
    };
    DbRead<Kept> read() const;

    Database m_db;
};
