#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The lines of a font text, indexed 1 to 8 as the lines are
// numbered: 1 face name, 2 size, 3 bold, 4 italic, 5 underline,
// 6 strikethrough, 7 colour, 8 alignment (cover-sheet items only).
class FontLines
{
public:
    QString& operator[](int line);
    const QString& operator[](int line) const;

private:
    std::array<QString, 8> m_lines;
};

struct SplitFont
{
    bool ok = false;
    FontLines lines;
};

// Splits a font text (lines joined by CR LF) over lines 1 to `lineCount`
// (7 or 8) of `lines`; line `lineCount` is the rest of the text less one
// closing CR LF. Not ok when a CR LF is missing: the lines before it are set
// and the others keep their values.
SplitFont SplitFontInfo(QStringView text, int lineCount, FontLines lines = {});

// The text after the (n − 1)-th `delimiter`, to the end; after the last one
// when there are fewer; the whole text for n = 1 or a text without it.
QString GetStrItem(QStringView text, QChar delimiter, int n);
