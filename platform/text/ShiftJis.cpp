/*
 * Measures text in code page 932 bytes by converting each code point alone through a per-thread
 * iconv converter, and cuts text to a byte budget on grapheme boundaries. sjisLength joins
 * surrogate pairs and asks the encoder for each code point's size; sjisLeft sums sjisLength
 * grapheme by grapheme. Without a CP932 converter, sizes are guessed from code point ranges.
 */
#include "platform/text/ShiftJis.h"

#include <QTextBoundaryFinder>
#include <QtDebug>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// One glibc converter per thread; code page 932 is stateless, so a failed
// character leaves nothing behind for the next one.
class Cp932Encoder
{
public:
    // Input is opened as UTF-32LE so that every code point, BMP or not, is handed over as one
    // fixed four-byte unit.
    Cp932Encoder() : m_cd(iconv_open("CP932", "UTF-32LE"))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            qWarning("iconv cannot convert to CP932 (%s); full-width characters are counted as 2 bytes",
                     strerror(errno));
    }
    ~Cp932Encoder()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    int bytesOf(char32_t cp)
    {
        if (cp < 0x80)
            return 1;
        // Fallback: half-width katakana count 1, everything else 2.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return cp >= 0xFF61 && cp <= 0xFF9F ? 1 : 2;
        // The code point as four little-endian bytes, the UTF-32LE form the converter expects;
        // eight output bytes hold any CP932 sequence.
        std::array<char, 4> in{char(cp & 0xFF), char((cp >> 8) & 0xFF), char((cp >> 16) & 0xFF), 0};
        std::array<char, 8> out{};
        char* inPtr = in.data();
        char* outPtr = out.data();
        size_t inLeft = in.size();
        size_t outLeft = out.size();
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            // The reset call returns the converter to its initial state; the unconvertible
            // character counts as the one "?" byte it would be written as.
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            return 1;
        }
        return int(out.size() - outLeft);
    }

private:
    iconv_t m_cd;
};

Cp932Encoder& encoder()
{
    // thread_local gives each thread its own descriptor, since one iconv descriptor must not be
    // used by two threads at once.
    thread_local Cp932Encoder instance;
    return instance;
}

} // namespace

int sjisLength(const QString& text)
{
    Cp932Encoder& enc = encoder();
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += enc.bytesOf(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else if (c.isSurrogate()) {
            ++bytes;
        } else {
            bytes += enc.bytesOf(c.unicode());
        }
    }
    return bytes;
}

QString sjisLeft(const QString& text, int maxBytes)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    int bytes = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next != -1; next = graphemes.toNextBoundary()) {
        // Each grapheme is measured whole: "aあb" with 2 bytes gives 'a' 1, then 'あ' makes 3 > 2,
        // so the loop stops and "a" is returned; a limit of 0 returns an empty string.
        bytes += sjisLength(text.mid(end, next - end));
        if (bytes > maxBytes)
            break;
        end = next;
    }
    return text.left(end);
}
