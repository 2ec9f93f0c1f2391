#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

struct ColorRequest
{
    QWidget* owner = nullptr;
    QString title; // empty: "色の設定"
    QColor preset; // invalid: the dialog opens at black
};

// Where colour dialogs are shown: Qt's own dialog in the program, a script in tests.
class ColorDialogPresenter
{
public:
    virtual ~ColorDialogPresenter() = default;
    // The chosen colour; nothing when the user cancelled.
    virtual std::optional<QColor> chooseColor(const ColorRequest& request) = 0;
};

ColorDialogPresenter& colorDialogPresenter();
// Installs another presenter (tests); nullptr restores the real one. Not owned.
void setColorDialogPresenter(ColorDialogPresenter* presenter);
