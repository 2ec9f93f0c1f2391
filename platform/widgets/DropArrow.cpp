/*
 * Paints the style's down-arrow primitive into a transparent 16×16 pixmap and makes it an icon.
 * The arrow fills a 12×8 rectangle placed 2 in and 4 down, always drawn as enabled.
 */
#include "platform/widgets/DropArrow.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

QIcon dropArrowIcon(const QWidget* widget)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.initFrom(widget);
    option.rect = QRect(2, 4, 12, 8);
    option.state = QStyle::State_Enabled;
    widget->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, widget);
    painter.end();
    return QIcon(pixmap);
}
