/*
 * Collects a band's items through typed add helpers, each of which fills in a ReportItem and
 * appends it. Labels and numbers differ from fields only by fitWidth. item and find look items up
 * by name.
 */
#include "platform/report/ReportSection.h"

#include <QtGlobal>

ReportItem& ReportSection::add(ReportItem item)
{
    m_items.append(std::move(item));
    // The reference points into m_items and goes stale when a later add reallocates the vector, so
    // callers should finish adjusting it before adding again.
    return m_items.last();
}

ReportItem& ReportSection::addText(const QString& name, const QRect& rect, const QString& text,
                                   const ReportFont& font, Qt::Alignment alignment)
{
    ReportItem i;
    i.kind = ReportItem::Kind::Text;
    i.name = name;
    i.rect = rect;
    i.text = text;
    i.font = font;
    i.alignment = alignment;
    return add(std::move(i));
}

ReportItem& ReportSection::addNumber(const QString& name, const QRect& rect, const QString& text,
                                     const ReportFont& font, Qt::Alignment alignment)
{
    // A number is built as a label, so it is condensed rather than clipped; only its default
    // alignment, right, differs.
    return addLabel(name, rect, text, font, alignment);
}

ReportItem& ReportSection::addLabel(const QString& name, const QRect& rect, const QString& text,
                                    const ReportFont& font, Qt::Alignment alignment)
{
    ReportItem& i = addText(name, rect, text, font, alignment);
    i.fitWidth = true;
    return i;
}

ReportItem& ReportSection::addLine(const QString& name, const QLine& line)
{
    ReportItem i;
    i.kind = ReportItem::Kind::Line;
    i.name = name;
    i.line = line;
    return add(std::move(i));
}

ReportItem& ReportSection::addRectangle(const QString& name, const QRect& rect)
{
    ReportItem i;
    i.kind = ReportItem::Kind::Rectangle;
    i.name = name;
    i.rect = rect;
    return add(std::move(i));
}

ReportItem& ReportSection::addRoundedRectangle(const QString& name, const QRect& rect)
{
    ReportItem i;
    i.kind = ReportItem::Kind::RoundedRectangle;
    i.name = name;
    i.rect = rect;
    return add(std::move(i));
}

ReportItem& ReportSection::item(const QString& name)
{
    for (ReportItem& i : m_items) {
        if (i.name == name)
            return i;
    }
    // qFatal ends the program, so a missing name never returns from here.
    qFatal("report layout has no item %s", qPrintable(name));
}

const ReportItem* ReportSection::find(const QString& name) const
{
    // With duplicate names, the first item added is the one found.
    for (const ReportItem& i : m_items) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}
