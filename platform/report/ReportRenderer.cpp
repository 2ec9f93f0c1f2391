/*
 * Turns composed pages into QPainter calls. paintDocument opens the device, scales the painter
 * from twips to device dots and hands each page to paintPage, which draws the page's items in list
 * order according to their kind.
 */
#include "platform/report/ReportRenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

QFont qtFont(const ReportFont& f)
{
    QFont font(f.family);
    // A twentieth of a point is one twip, so in the 1440-dpi painter space the size in twentieths
    // is the pixel size: 240 is 12 pt.
    font.setPixelSize(f.twentieths);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

// Text is clipped at its box on every side: lines beyond the box's height
// would print over whatever lies below it.
void paintText(QPainter& painter, const ReportItem& item)
{
    QString text = item.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QRect& r = item.rect;
    QFont font = qtFont(item.font);
    if (item.fitWidth) {
        const QFontMetricsF metrics(font);
        qreal widest = 0;
        for (const QString& line : text.split(u'\n'))
            widest = qMax(widest, metrics.horizontalAdvance(line));
        // The text is condensed by the ratio of box to text width, never below half: a 1000-twip
        // box holding a 1250-twip line gets stretch 80.
        if (widest > r.width())
            font.setStretch(qMax(50, int(100 * r.width() / widest)));
    }
    if (item.background.isValid())
        painter.fillRect(r, item.background);
    painter.save();
    painter.setClipRect(r);
    painter.setFont(font);
    painter.setPen(item.color);
    // drawText itself is told not to clip, so the clip rectangle set above is what cuts the text,
    // on all four sides.
    painter.drawText(r, int(item.alignment | Qt::AlignTop | Qt::TextDontClip), text);
    painter.restore();
}

QPen outlinePen(const ReportItem& item)
{
    QPen pen(item.color, item.penWidth);
    // Square caps and mitred joins make outline corners meet fully instead of leaving rounded or
    // notched ends.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

namespace ReportRenderer {

void paintPage(QPainter& painter, const ReportPage& page)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ReportItem& item : page.items) {
        switch (item.kind) {
        case ReportItem::Kind::Text:
            paintText(painter, item);
            break;
        case ReportItem::Kind::Line:
            painter.setPen(outlinePen(item));
            painter.drawLine(item.line);
            break;
        case ReportItem::Kind::Rectangle:
            painter.setPen(outlinePen(item));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case ReportItem::Kind::RoundedRectangle: {
            // Rounded frames take corners of a fifth of their shorter side.
            const qreal radius = qMin(item.rect.width(), item.rect.height()) / 5.0;
            painter.setPen(outlinePen(item));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(item.rect, radius, radius);
            break;
        }
        }
    }
}

bool paintDocument(QPagedPaintDevice& device, const ReportDocument& document)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // A 300-dpi printer gives 300 / 1440 ≈ 0.208, so a 1440-twip inch becomes 300 dots; the PDF
    // writer at 1440 dpi gets a factor of 1.
    const qreal scale = device.logicalDpiX() / 1440.0;
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        // newPage is called only between pages, because begin() already provides the first one.
        if (i > 0 && !device.newPage())
            return false;
        // The transform is reset before scaling so that the factor does not multiply across pages.
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPage(painter, document.pages.at(i));
    }
    return painter.end();
}

} // namespace ReportRenderer
