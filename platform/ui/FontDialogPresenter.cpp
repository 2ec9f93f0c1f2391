/*
 * Routes font dialogs through a replaceable global presenter; the built-in one runs the program's
 * FontDialog modally and returns its choice only when accepted, so a cancel leaves the caller's
 * font untouched.
 */
#include "platform/ui/FontDialogPresenter.h"

#include "platform/ui/FontDialog.h"

namespace {

class ProgramFontDialogPresenter final : public FontDialogPresenter
{
public:
    std::optional<FontChoice> chooseFont(const FontRequest& request) override
    {
        FontDialog dialog(request);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice();
    }
};

ProgramFontDialogPresenter g_programPresenter;
FontDialogPresenter* g_presenter = &g_programPresenter;

} // namespace

FontDialogPresenter& fontDialogPresenter()
{
    return *g_presenter;
}

void setFontDialogPresenter(FontDialogPresenter* presenter)
{
    // A null pointer puts the built-in presenter back.
    g_presenter = presenter ? presenter : &g_programPresenter;
}
