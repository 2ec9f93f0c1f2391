#include "core/FontText.h"

#include <QtGlobal>

QString& FontLines::operator[](int line)
{
    Q_ASSERT(line >= 1 && line <= int(m_lines.size()));
    return m_lines[line - 1];
}

const QString& FontLines::operator[](int line) const
{
    Q_ASSERT(line >= 1 && line <= int(m_lines.size()));
    return m_lines[line - 1];
}

SplitFont SplitFontInfo(QStringView text, int lineCount, FontLines lines)
{
    Q_ASSERT(lineCount == 7 || lineCount == 8);
    static constexpr QStringView kBreak = u"\r\n";
    qsizetype start = 0;
    for (int line = 1; line < lineCount; ++line) {
        const qsizetype end = text.indexOf(kBreak, start);
        if (end < 0)
            return {false, lines};
        lines[line] = text.sliced(start, end - start).toString();
        start = end + kBreak.size();
    }
    QStringView last = text.sliced(start);
    // The settings store every line followed by CR LF. Kept, that break would
    // be stored again after the line on the next store, one more each time.
    if (last.endsWith(kBreak))
        last.chop(kBreak.size());
    lines[lineCount] = last.toString();
    return {true, lines};
}

QString GetStrItem(QStringView text, QChar delimiter, int n)
{
    // Searched on the Unicode text: for a blank this finds what a search of the
    // CP932 bytes finds (no CP932 trail byte is 0x20), and characters CP932
    // cannot hold come back whole instead of as "?".
    qsizetype from = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype found = text.indexOf(delimiter, from);
        if (found < 0)
            break;
        from = found + 1;
    }
    return text.sliced(from).toString();
}
