#pragma once

#include "core/CompanySettings.h"

#include <QColor>
#include <QString>

#include <optional>

// A stored font size as the whole point size the company labels on screen
// and the printed header take: halves to the even size ("10.5" gives 10,
// "11.5" gives 12). A size that rounds to no size from 1 to 1638 points (the
// sizes the font dialog offers, ReportFont::kLargestPoints), or a text that
// is no number, gives nullopt: "0.75" gives 1, "1638.5" gives 1638.
std::optional<int> WholePointSize(const QString& size);

// A print font as the screen and the paper apply it, the settings' fonts in
// the printed header and the cover sheet's blocks alike: each property the font text gives a valid value for; nullopt leaves
// what the label or field had.
struct PrintFont
{
    std::optional<QString> family;
    std::optional<int> points;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeOut;
    std::optional<QColor> color;
};

PrintFont ReadPrintFont(const typFontInfo& info);
