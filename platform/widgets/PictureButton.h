#pragma once

#include <QToolButton>

// The stand-in for the vendor's picture button: a push button showing a
// picture and no caption.
class PictureButton : public QToolButton
{
public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setPicture(const QIcon& picture);
    // A picture drawn from one character, for buttons whose old picture was a
    // symbol ("〒", "?").
    static QIcon glyph(const QString& character, const QColor& color = Qt::black);
};
