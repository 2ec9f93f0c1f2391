#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// A font as the font dialog shows and returns it.
struct FontChoice
{
    QString name;              // empty: the dialog's default face
    qreal pointSize = 0;       // 0: the dialog's default size; 10.5 stays 10.5
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    QColor color;              // invalid: the dialog's default (black)
};

struct FontRequest
{
    QWidget* owner = nullptr;
    QString title;
    FontChoice preset;
};

// Where font dialogs are shown: Qt's own dialog in the program, a script in tests.
class FontDialogPresenter
{
public:
    virtual ~FontDialogPresenter() = default;
    // The chosen font; nothing when the user cancelled.
    virtual std::optional<FontChoice> chooseFont(const FontRequest& request) = 0;
};

FontDialogPresenter& fontDialogPresenter();
// Installs another presenter (tests); nullptr restores the real one. Not owned.
void setFontDialogPresenter(FontDialogPresenter* presenter);
