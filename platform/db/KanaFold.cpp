#include "platform/db/KanaFold.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <QtDebug>

#include <sqlite3.h>

QString kanaFold(const QString& text)
{
    // NFKC joins a half-width voiced mark to its kana; NFD then splits every
    // voiced kana into its base and a combining mark, which is dropped.
    const QString decomposed = text.normalized(QString::NormalizationForm_KC)
                                   .normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const char16_t u = c.unicode();
        if (u == 0x3099 || u == 0x309A)
            continue;
        if (u >= 0x30A1 && u <= 0x30F6)
            folded += QChar(char16_t(u - 0x60));
        else
            folded += c;
    }
    return folded.normalized(QString::NormalizationForm_C);
}

namespace {

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QByteArray folded = kanaFold(QString::fromUtf16(text, bytes / 2)).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

int kanaCollation(void*, int lenA, const void* a, int lenB, const void* b)
{
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lenB);
    const int folded = kanaFold(sa).compare(kanaFold(sb));
    if (folded != 0)
        return folded;
    return sa.compare(sb);
}

} // namespace

void registerKanaFolding(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        qWarning("kana folding not registered: not an SQLite connection");
        return;
    }
    sqlite3* raw = *static_cast<sqlite3* const*>(handle.data());
    if (!raw)
        return;
    sqlite3_create_function_v2(raw, "kanafold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               foldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(raw, "KANA", SQLITE_UTF8, nullptr, kanaCollation, nullptr);
}
