/*
 * Holds the shared cover design and converts a block's font between its record fields and the
 * stored font string. In that string, seven "name value" lines and then the alignment are joined
 * by CR LF.
 */
#include "printing/表紙文字情報.h"

#include "core/FontText.h"

#include <cmath>

std::array<表紙文字情報, 9> arr表紙文字;

namespace CoverSheet {

qint32 印字topOf(qint32 mockupTop)
{
    // For example, a mock-up top of 660 gives 660 / 6855 × 15270 ≈ 1470.2, which rounds to 1470.
    return qint32(std::nearbyint(double(mockupTop) / kMockupHeight * kPageHeaderHeight));
}

QStringList defaultFontLines()
{
    return {QStringLiteral("フォント ＭＳゴシック"), QStringLiteral("サイズ 14"),     QStringLiteral("太字 False"),
            QStringLiteral("斜体 False"),          QStringLiteral("下線 False"),     QStringLiteral("取り消し線 False"),
            QStringLiteral("カラー値 0")};
}

QString fontString(const QStringList& fontLines, const QString& alignment)
{
    QString text;
    for (const QString& line : fontLines)
        text += line + QStringLiteral("\r\n");
    return text + alignment;
}

std::optional<CoverFont> parseFontString(QStringView text)
{
    const SplitFont split = SplitFontInfo(text, 8);
    if (!split.ok)
        return std::nullopt;
    CoverFont font;
    for (int line = 1; line <= 7; ++line)
        font.lines << split.lines[line];
    font.位置 = split.lines[8];
    return font;
}

typFontInfo fontInfoOf(const 表紙文字情報& block)
{
    return {block.フォント.toString(), block.サイズ.toString(), block.太字.toString(), block.斜体.toString(),
            block.下線.toString(),     block.取り消し線.toString(), block.カラー値.toString()};
}

void applyFont(表紙文字情報& block, const CoverFont& font)
{
    // Font line n is list entry n − 1. An absent entry reads as an empty string, so a short list
    // leaves the later fields empty.
    const auto value = [&font](int line) { return GetStrItem(font.lines.value(line - 1), u' ', 2); };
    block.フォント = value(1);
    block.サイズ = value(2);
    block.太字 = value(3);
    block.斜体 = value(4);
    block.下線 = value(5);
    block.取り消し線 = value(6);
    block.カラー値 = value(7);
    block.位置 = font.位置;
}

} // namespace CoverSheet
