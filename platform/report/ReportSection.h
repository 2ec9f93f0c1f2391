#pragma once

#include "platform/report/ReportItem.h"

#include <QVector>

// A band of a report (page header, detail row, page footer): its height and its
// items, positioned relative to the band's top-left corner.
class ReportSection
{
public:
    ReportSection() = default;
    explicit ReportSection(int height) : m_height(height) {}

    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }

    // A field: text that comes from the data, clipped at the sides of its box.
    ReportItem& addText(const QString& name, const QRect& rect, const QString& text,
                        const ReportFont& font, Qt::Alignment alignment = Qt::AlignLeft);
    // A number field: condensed like a label when it is wider than its box,
    // because a number cut at its side would read as another number.
    ReportItem& addNumber(const QString& name, const QRect& rect, const QString& text,
                          const ReportFont& font, Qt::Alignment alignment = Qt::AlignRight);
    // A label: the layout's own text, condensed when it is wider than its box.
    ReportItem& addLabel(const QString& name, const QRect& rect, const QString& text,
                         const ReportFont& font, Qt::Alignment alignment = Qt::AlignLeft);
    ReportItem& addLine(const QString& name, const QLine& line);
    ReportItem& addRectangle(const QString& name, const QRect& rect);
    ReportItem& addRoundedRectangle(const QString& name, const QRect& rect);

    // The item of that name; a layout asking for an item it never added is a
    // programming error.
    ReportItem& item(const QString& name);
    const ReportItem* find(const QString& name) const;

    const QVector<ReportItem>& items() const { return m_items; }
    QVector<ReportItem>& items() { return m_items; }

private:
    ReportItem& add(ReportItem item);

    int m_height = 0;
    QVector<ReportItem> m_items;
};
