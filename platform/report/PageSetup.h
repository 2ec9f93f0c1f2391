#pragma once

#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QSize>

// Paper, orientation and margins of a report; all lengths in twips.
struct PageSetup
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMargins margins;

    // The paper as it lies, in twips (A4 landscape is 16838 × 11906).
    QSize paperSize() const
    {
        const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
        const QSize portrait(qRound(mm.width() * 1440 / 25.4), qRound(mm.height() * 1440 / 25.4));
        return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
    }
    // The layout the PDF writer takes: the whole paper, no margins of its own,
    // because the composed items already carry the report's margins.
    QPageLayout pageLayout() const
    {
        return QPageLayout(QPageSize(paper), orientation, QMarginsF(), QPageLayout::Point);
    }
};
