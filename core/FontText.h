#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The lines of the font text split last, indexed 1 to 8 as the lines are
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

extern FontLines gCurFont;

// Splits a font text (lines joined by CR LF) into gCurFont 1 to `lineCount`
// (7 or 8); line `lineCount` is the rest of the text less one closing CR LF.
// False when a CR LF is missing: the lines before it are set and the others
// keep their values.
bool SplitFontInfo(QStringView text, int lineCount);

// The text after the (n − 1)-th `delimiter`, to the end; after the last one
// when there are fewer; the whole text for n = 1 or a text without it.
QString GetStrItem(QStringView text, QChar delimiter, int n);
