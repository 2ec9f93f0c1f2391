#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVector>

#include <optional>

// One entry as the look-up lists and hands it back.
struct PostalRow
{
    QString 郵便番号;
    QString 住所;
    QString 事業所名;
};

struct [[nodiscard]] PostalRows
{
    QVector<PostalRow> rows;
    // More entries matched than kMaxRows; only the first ones are listed.
    bool truncated = false;
    DbResult result;
};

// The searches of the postal-code look-up, on its own read-only connection to
// the dictionary. Every text from the user is a bound value. A failed read
// gives no rows and warns on stderr.
class PostalQuery
{
public:
    static constexpr int kMaxRows = 1000;

    explicit PostalQuery(const Database& db) : m_db(db) {}

    // The digits of a typed postal code: full-width digits, hyphens, spaces
    // and "〒" are accepted; any other character gives nullopt.
    static std::optional<QString> codeDigits(const QString& typed);

    // Entries whose code begins with `digits` and whose address holds
    // `addressText` (width and kana folded, %, _ and \ literal), by code in
    // the order of the published data. An empty criterion does not filter.
    PostalRows find(const QString& digits, const QString& addressText) const;

private:
    Database m_db;
};
