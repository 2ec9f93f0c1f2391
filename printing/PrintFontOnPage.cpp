/*
 * Each part that ReadPrintFont leaves unset keeps the item's current value.
 */
#include "printing/PrintFontOnPage.h"

#include "core/PrintFont.h"

void applyPrintFont(ReportItem& item, const typFontInfo& info)
{
    const PrintFont print = ReadPrintFont(info);
    item.font.family = print.family.value_or(item.font.family);
    if (print.points)
        item.font.twentieths = *print.points * 20;
    item.font.bold = print.bold.value_or(item.font.bold);
    item.font.italic = print.italic.value_or(item.font.italic);
    item.font.strikeOut = print.strikeOut.value_or(item.font.strikeOut);
    item.font.underline = print.underline.value_or(item.font.underline);
    item.color = print.color.value_or(item.color);
}
