#include "platform/ui/FontDialogPresenter.h"

#include <QFontDialog>
#include <QFontInfo>

namespace {

class QtFontDialogPresenter final : public FontDialogPresenter
{
public:
    std::optional<FontChoice> chooseFont(const FontRequest& request) override
    {
        QFont initial;
        if (!request.preset.name.isEmpty())
            initial.setFamily(request.preset.name);
        if (request.preset.pointSize > 0)
            initial.setPointSizeF(request.preset.pointSize);
        initial.setBold(request.preset.bold);
        initial.setItalic(request.preset.italic);
        initial.setUnderline(request.preset.underline);
        initial.setStrikeOut(request.preset.strikethrough);

        QFontDialog dialog(initial, request.owner);
        dialog.setWindowTitle(request.title);
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;

        const QFont font = dialog.selectedFont();
        FontChoice chosen;
        // A face kept as it was keeps the name it was asked by: the stored
        // Windows names stand for substituted faces.
        const bool sameFace = font.family() == initial.family()
            || font.family() == QFontInfo(initial).family();
        chosen.name = sameFace && !request.preset.name.isEmpty() ? request.preset.name : font.family();
        chosen.pointSize = font.pointSizeF();
        chosen.bold = font.bold();
        chosen.italic = font.italic();
        chosen.underline = font.underline();
        chosen.strikethrough = font.strikeOut();
        // Qt's font dialog offers no colour: the preset one comes back.
        chosen.color = request.preset.color.isValid() ? request.preset.color : QColor(Qt::black);
        return chosen;
    }
};

QtFontDialogPresenter g_qtPresenter;
FontDialogPresenter* g_presenter = &g_qtPresenter;

} // namespace

FontDialogPresenter& fontDialogPresenter()
{
    return *g_presenter;
}

void setFontDialogPresenter(FontDialogPresenter* presenter)
{
    g_presenter = presenter ? presenter : &g_qtPresenter;
}
