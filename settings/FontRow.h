#pragma once

#include "platform/ui/FontDialogPresenter.h"

#include <QStringList>

// A font row of the settings window: the seven lines of one font text, each
// a label, one blank and a value.
namespace FontRow {

// The default print font, ＭＳ Ｐ明朝 12 with every effect off.
QStringList defaultLines();

// The lines of a font chosen in the font dialog; a whole size is written
// without decimals, any other with them (10.5).
QStringList lines(const FontChoice& font);

// What the font dialog opens on: the values the lines hold. A value that
// cannot be read is left at the dialog's default.
FontChoice preset(const QStringList& lines);

// The value of a line: everything after its first blank.
QString value(const QString& line);

} // namespace FontRow
