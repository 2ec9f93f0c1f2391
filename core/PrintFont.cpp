#include "core/PrintFont.h"

#include "platform/db/YesNo.h"
#include "platform/report/ReportItem.h"
#include "platform/report/WinColor.h"
#include "platform/text/Money.h"

std::optional<int> WholePointSize(const QString& size)
{
    constexpr Money kLargest = Money::fromUnits(qint64(ReportFont::kLargestPoints));
    const std::optional<Money> points = Money::parse(size);
    if (!points || *points < Money::fromUnits(1) || *points > kLargest)
        return std::nullopt;
    return int(points->wholeHalfEven());
}

PrintFont ReadPrintFont(const typFontInfo& info)
{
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
    if (const QColor c = WinColor::toColor(colour); isNumber && c.isValid())
        font.color = c;
    return font;
}
