/*
 * An icon-only tool button that takes focus by Tab and by click, plus a helper that renders one
 * character as an icon.
 */
#include "platform/widgets/PictureButton.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

PictureButton::PictureButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(16, 16));
}

void PictureButton::setPicture(const QIcon& picture)
{
    setIcon(picture);
}

QIcon PictureButton::glyph(const QString& character, const QColor& color)
{
    // The 26-pixel bold character is drawn on a transparent 32-pixel square, leaving a margin, and
    // the icon is scaled down to the button's 16-pixel icon size.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, character);
    // Ending the painter finishes drawing before the pixmap becomes the icon.
    painter.end();
    return QIcon(pixmap);
}
