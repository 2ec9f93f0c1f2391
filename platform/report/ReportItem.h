#pragma once

#include <QColor>
#include <QLine>
#include <QRect>
#include <QString>


// A font as a report states it: the stored face name (mapped to an installed
// font by the substitutions made at start-up) and the size in twentieths of a
// point, which is the pixel size on a 1440-dpi page.
struct ReportFont
{
    QString family;
    int twentieths = 240;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The largest size a font is given, as the font dialog offers it.
    static constexpr double kLargestPoints = 1638;

    static ReportFont points(const QString& family, double points, bool bold = false)
    {
        ReportFont f;
        f.family = family;
        f.twentieths = int(points * 20 + 0.5);
        f.bold = bold;
        return f;
    }

    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

// One thing printed on a page. Positions are twips, relative to the section
// while a report builds it and to the paper's top-left corner once composed.
struct ReportItem
{
    enum class Kind { Text, Line, Rectangle, RoundedRectangle };

    Kind kind = Kind::Text;
    // The control's name in the report layout; tests and reports find items by it.
    QString name;
    // Text and shapes: left, top, width, height.
    QRect rect;
    // Lines: the two end points.
    QLine line;
    QString text;
    ReportFont font;
    // Horizontal alignment within the rectangle; text always starts at its top.
    Qt::Alignment alignment = Qt::AlignLeft;
    // A field's text is clipped at its box; a label's fixed text and
    // a number are condensed to fit instead, because the installed fonts run a
    // little wider than those the layouts were drawn with.
    bool fitWidth = false;
    // Text colour, or the colour of a line or outline.
    QColor color = Qt::black;
    // A text's box is filled with this colour first; none when invalid.
    QColor background;
    // Width of a line or outline in twips (15 twips is one pixel of the old screen).
    int penWidth = 15;
    bool visible = true;

    void moveTo(int left, int top) { rect.moveTo(left, top); }
    void translate(int dx, int dy)
    {
        rect.translate(dx, dy);
        line.translate(dx, dy);
    }
};
