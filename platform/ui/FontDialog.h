#pragma once

#include "platform/ui/FontDialogPresenter.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The font dialog: face, size in half points, the four effects and colour.
// A typed size off the half points is refused with a note, never rounded.
// A stored face name is shown as stored, installed or not; whatever the user
// leaves alone comes back exactly as preset.
class FontDialog : public QDialog
{
public:
    explicit FontDialog(const FontRequest& request);

    FontChoice choice() const { return m_choice; }

private:
    void faceEdited(const QString& text);
    void facePicked();
    void sizeEdited(const QString& text);
    void sizePicked();
    void chooseColour();
    void showSample();

    FontChoice m_choice;
    QLineEdit* m_face;
    QListWidget* m_faces;
    QLineEdit* m_size;
    QListWidget* m_sizes;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strikeout;
    QPushButton* m_colour;
    QLabel* m_sample;
    QLabel* m_sizeNote;
    QDialogButtonBox* m_buttons;
};
