/*
 * Shows colour dialogs through a replaceable global presenter; the built-in one runs Qt's
 * non-native QColorDialog modally, opening at the preset or black, and returns the selected
 * colour, or nothing on cancel.
 */
#include "platform/ui/ColorDialogPresenter.h"

#include <QColorDialog>

namespace {

class QtColorDialogPresenter final : public ColorDialogPresenter
{
public:
    std::optional<QColor> chooseColor(const ColorRequest& request) override
    {
        QColorDialog dialog(request.preset.isValid() ? request.preset : QColor(Qt::black),
                            request.owner);
        dialog.setWindowTitle(request.title.isEmpty() ? QStringLiteral("色の設定") : request.title);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        // Any result other than Accepted, closing the window included, counts as a cancel.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }
};

QtColorDialogPresenter g_qtPresenter;
// The built-in presenter serves until a test installs another.
ColorDialogPresenter* g_presenter = &g_qtPresenter;

} // namespace

ColorDialogPresenter& colorDialogPresenter()
{
    return *g_presenter;
}

void setColorDialogPresenter(ColorDialogPresenter* presenter)
{
    g_presenter = presenter ? presenter : &g_qtPresenter;
}
