/*
 * Turns the text fields of a stored font record into a PrintFont, leaving a property unset when
 * its text is empty or invalid.
 */
#include "core/PrintFont.h"

#include "platform/db/YesNo.h"
#include "platform/report/ReportItem.h"
#include "platform/report/WinColor.h"
#include "platform/text/Money.h"

std::optional<int> WholePointSize(const QString& size)
{
    const std::optional<Money> points = Money::parse(size);
    if (!points)
        return std::nullopt;
    const qint64 whole = points->wholeHalfEven();
    if (whole < 1 || whole > qint64(ReportFont::kLargestPoints))
        return std::nullopt;
    return int(whole);
}

PrintFont ReadPrintFont(const typFontInfo& info)
{
    // Each flag text is trimmed first, so blanks around it do not reach readYesNo.
    const auto flag = [](const QString& text) { return readYesNo(QVariant(text.trimmed())); };
    PrintFont font;
    if (const QString name = info.Name.trimmed(); !name.isEmpty())
        font.family = name;
    font.points = WholePointSize(info.Size);
    font.bold = flag(info.Bold);
    font.italic = flag(info.Italic);
    font.underline = flag(info.Underline);
    font.strikeOut = flag(info.Strikethrough);
    bool isNumber = false;
    const qint64 colour = info.Color.trimmed().toLongLong(&isNumber);
    // The colour is taken only when the whole trimmed text parses as an integer and
    // WinColor::toColor gives a valid colour; otherwise font.color stays nullopt.
    if (const QColor c = WinColor::toColor(colour); isNumber && c.isValid())
        font.color = c;
    return font;
}
