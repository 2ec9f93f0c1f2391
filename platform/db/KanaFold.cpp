#include "platform/db/KanaFold.h"

#include "platform/db/Database.h"

#include <QVariant>
#include <QtDebug>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

QVariant kanaKey(const QVariant& reading)
{
    const QString folded = reading.isNull() ? QString() : kanaFold(reading.toString());
    // An empty key is stored as text, never as the Null of a key not yet written.
    return folded.isEmpty() ? QStringLiteral("") : folded;
}

KanaKeyRange kanaKeyRange(const QString& foldedPrefix)
{
    // Upper-case ASCII sorts before lower-case, so the all-upper variant of the
    // prefix is the least of its case variants and the all-lower one the greatest.
    QString lower = foldedPrefix;
    QString greatest = foldedPrefix;
    for (qsizetype i = 0; i < foldedPrefix.size(); ++i) {
        const char16_t u = foldedPrefix.at(i).unicode();
        if (u >= 'a' && u <= 'z')
            lower[i] = QChar(char16_t(u - 0x20));
        else if (u >= 'A' && u <= 'Z')
            greatest[i] = QChar(char16_t(u + 0x20));
    }
    // The keys are compared as UTF-8 bytes, that is by code point: the bound
    // above every key that begins with `greatest` is its last code point plus one.
    QList<uint> points = greatest.toUcs4();
    while (!points.isEmpty()) {
        uint next = points.takeLast() + 1;
        if (next >= 0xD800 && next <= 0xDFFF)
            next = 0xE000;
        if (next <= 0x10FFFF) {
            points.append(next);
            return {lower, QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size())};
        }
    }
    return {lower, QVariant(QMetaType::fromType<QString>())};
}

namespace {

// The fold by its definition, through Unicode's normalisations. NFKC joins a
// half-width voiced mark to its kana; NFD then splits every voiced kana into
// its base and a combining mark, which is dropped.
QString normalisingFold(const QString& text)
{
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

// The fold of the characters that fold alone, whatever stands beside them
// (ASCII, kana, half-width kana and the voiced marks): 0 drops the character,
// kNotPlain marks one that needs the full fold.
constexpr char16_t kNotPlain = 0xFFFF;

struct PlainFolds
{
    char16_t ascii[0x80];
    char16_t kana[0x30FD - 0x3041];
    char16_t halfWidth[0xFFA0 - 0xFF61];

    PlainFolds()
    {
        const auto fill = [](char16_t* table, char16_t first, char16_t last) {
            for (char16_t u = first; u < last; ++u) {
                const QString folded = normalisingFold(QString(QChar(u)));
                table[u - first] = folded.isEmpty() ? 0 : folded.size() == 1 ? folded.at(0).unicode() : kNotPlain;
            }
        };
        std::fill(std::begin(ascii), std::end(ascii), kNotPlain);
        fill(ascii + 0x20, 0x20, 0x7F);
        fill(kana, 0x3041, 0x30FD);
        fill(halfWidth, 0xFF61, 0xFFA0);
        // Spacing marks and the iteration marks fold through a decomposition.
        for (char16_t u = 0x309B; u <= 0x30A0; ++u)
            kana[u - 0x3041] = kNotPlain;
    }

    char16_t of(char32_t u) const
    {
        if (u < 0x80)
            return ascii[u];
        if (u >= 0x3041 && u < 0x30FD)
            return kana[u - 0x3041];
        if (u >= 0xFF61 && u < 0xFFA0)
            return halfWidth[u - 0xFF61];
        return kNotPlain;
    }
};

const PlainFolds& plainFolds()
{
    static const PlainFolds folds;
    return folds;
}

// The folds of a UTF-8 text's characters in turn; `plain` stays true while
// every character met folds alone.
class PlainFoldReader
{
public:
    PlainFoldReader(const void* text, int length)
        : m_p(static_cast<const unsigned char*>(text)), m_end(m_p + length)
    {
    }

    bool atEnd() const { return m_p == m_end; }

    // The next folded unit, 0 at the end or at a character that does not fold alone.
    char16_t next(bool* plain)
    {
        while (m_p < m_end) {
            char32_t u;
            if (*m_p < 0x80) {
                u = *m_p++;
            } else if ((*m_p & 0xF0) == 0xE0 && m_end - m_p >= 3 && (m_p[1] & 0xC0) == 0x80
                       && (m_p[2] & 0xC0) == 0x80 && (m_p[0] != 0xE0 || m_p[1] >= 0xA0)) {
                u = char32_t(m_p[0] & 0x0F) << 12 | char32_t(m_p[1] & 0x3F) << 6 | char32_t(m_p[2] & 0x3F);
                m_p += 3;
            } else {
                // Longer sequences and malformed bytes take the full fold.
                *plain = false;
                return 0;
            }
            const char16_t folded = plainFolds().of(u);
            if (folded == kNotPlain) {
                *plain = false;
                return 0;
            }
            if (folded != 0)
                return folded;
        }
        return 0;
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_end;
};

bool foldsAlone(const void* text, int length)
{
    bool plain = true;
    PlainFoldReader reader(text, length);
    while (plain && !reader.atEnd())
        reader.next(&plain);
    return plain;
}

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char* text = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    // A reading of characters that fold alone is folded unit by unit from its
    // UTF-8 bytes, as a first start folds a million of them.
    if (foldsAlone(text, bytes)) {
        std::string folded;
        folded.reserve(std::size_t(bytes));
        bool plain = true;
        PlainFoldReader reader(text, bytes);
        for (char16_t u = reader.next(&plain); u != 0; u = reader.next(&plain)) {
            if (u < 0x80) {
                folded += char(u);
            } else if (u < 0x800) {
                folded += char(0xC0 | (u >> 6));
                folded += char(0x80 | (u & 0x3F));
            } else {
                folded += char(0xE0 | (u >> 12));
                folded += char(0x80 | ((u >> 6) & 0x3F));
                folded += char(0x80 | (u & 0x3F));
            }
        }
        sqlite3_result_text(ctx, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray folded =
        normalisingFold(QString::fromUtf8(reinterpret_cast<const char*>(text), bytes)).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// Texts of characters that fold alone compare without a copy: folded unit by
// unit, then, being all in the BMP, exactly as their UTF-8 bytes.
int kanaCollation(void*, int lenA, const void* a, int lenB, const void* b)
{
    if (foldsAlone(a, lenA) && foldsAlone(b, lenB)) {
        bool plain = true;
        PlainFoldReader ra(a, lenA);
        PlainFoldReader rb(b, lenB);
        for (;;) {
            const char16_t ua = ra.next(&plain);
            const char16_t ub = rb.next(&plain);
            if (ua != ub)
                return ua < ub ? -1 : 1;
            if (ua == 0)
                break;
        }
        const int bytes = std::memcmp(a, b, size_t(std::min(lenA, lenB)));
        if (bytes != 0)
            return bytes;
        return lenA < lenB ? -1 : lenA > lenB ? 1 : 0;
    }
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lenB);
    const int folded = kanaFold(sa).compare(kanaFold(sb));
    if (folded != 0)
        return folded;
    // Ties by code point, as the stored texts compare without a collation.
    const int bytes = std::memcmp(a, b, size_t(std::min(lenA, lenB)));
    if (bytes != 0)
        return bytes;
    return lenA < lenB ? -1 : lenA > lenB ? 1 : 0;
}

} // namespace

QString kanaFold(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.isSurrogate() ? kNotPlain : plainFolds().of(c.unicode());
        if (u == kNotPlain)
            return normalisingFold(text);
        if (u != 0)
            folded += QChar(u);
    }
    return folded;
}

void registerKanaFolding(const Database& db)
{
    sqlite3* raw = db.engine();
    if (!raw) {
        qWarning("kana folding not registered: not an open SQLite connection");
        return;
    }
    sqlite3_create_function_v2(raw, "kanafold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               foldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(raw, "KANA", SQLITE_UTF8, nullptr, kanaCollation, nullptr);
}
