#pragma once

#include "postal/PostalDictionaryWriter.h"

#include <QVector>

// The small dictionary the postal tests search: one code with two towns
// (0040000), a large business's own code (1008111), texts holding % and _,
// and full-width and katakana texts for the folded address search.
inline QVector<PostalEntry> fixtureEntries()
{
    return {
        {"0040000", "北海道", "札幌市厚別区", "", "", ""},
        {"0040000", "北海道", "札幌市清田区", "", "", ""},
        {"1000005", "東京都", "千代田区", "丸の内", "", ""},
        {"1008111", "東京都", "千代田区", "千代田", "１－１", "宮内庁"},
        {"1234567", "A", "", "", "", ""},
        {"4506201", "愛知県", "名古屋市中村区", "名駅ミッドランドスクエア１階", "", ""},
        {"9990001", "試験県", "試験市", "100%引町", "", ""},
        {"9990002", "試験県", "試験市", "100円引町", "", ""},
        {"9990003", "試験県", "試験市", "A_B町", "", ""},
        {"9990004", "試験県", "試験市", "AxB町", "", ""},
    };
}

inline DbResult writeDictionary(const QString& path, const QVector<PostalEntry>& entries)
{
    PostalDictionaryWriter writer(path);
    DbResult r = writer.begin();
    for (qsizetype i = 0; r && i < entries.size(); ++i)
        r = writer.add(entries.at(i));
    return r ? writer.finish() : r;
}
