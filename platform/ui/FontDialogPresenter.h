#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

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

    bool operator==(const FontChoice&) const = default;
};

struct FontRequest
{
    QWidget* owner = nullptr;
    QString title;
    FontChoice preset;
    QStringList faces; // face names found in the data, listed beside the installed ones
};

// Where font dialogs are shown: the program's font dialog, a script in tests.
// What the user did not touch comes back exactly as preset.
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
