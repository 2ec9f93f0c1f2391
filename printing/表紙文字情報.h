#pragma once

#include "core/CompanySettings.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <array>
#include <optional>

// One block of a cover-sheet design, as the editor, its layout mock-up and
// the cover report share it. The font fields hold text or numbers, as the
// editor and the font dialog left them; the report converts them on use.
struct 表紙文字情報
{
    QVariant 文字;
    QVariant フォント;
    QVariant サイズ;
    QVariant 太字;
    QVariant 斜体;
    QVariant 下線;
    QVariant 取り消し線;
    QVariant カラー値;
    // On the page mock-up, in twips.
    qint32 left = 0;
    qint32 top = 0;
    // The block's top on the printed page header, in twips.
    qint32 印字top = 0;
    QVariant 位置;
};

// The design being edited or previewed: blocks 0 to 7 (element 8 is unused).
// It outlives the editor window and is all the cover report reads.
extern std::array<表紙文字情報, 9> arr表紙文字;

namespace CoverSheet {

constexpr int kBlocks = 8;
// The mock-up's height and the printed page header's height: the page scale.
constexpr int kMockupHeight = 6855;
constexpr int kPageHeaderHeight = 15270;
// Every layout box and every block stands at this left on the mock-up.
constexpr qint32 kLocLeft = 480;
constexpr std::array<qint32, kBlocks> kDefaultTops{660, 1020, 3840, 4200, 4560, 4920, 5280, 6000};

// The block's top on the printed page for its top on the mock-up, to the
// nearest twip (an exact half, which no whole top gives, to the even one).
qint32 印字topOf(qint32 mockupTop);

// The default font of a block, lines 1 to 7 of its font string.
QStringList defaultFontLines();
// The stored form of a block's font: lines 1 to 7 and the alignment, joined by CR LF.
QString fontString(const QStringList& fontLines, const QString& alignment);

struct CoverFont
{
    QStringList lines;
    QString 位置;
};
// Lines 1 to 7 and the alignment of a stored font string; nothing when the
// string holds fewer than eight lines, so that a block read from such a
// string keeps the font it had.
std::optional<CoverFont> parseFontString(QStringView text);
// A block's font as a print font's text, for the one reading of
// ReadPrintFont on screen and on paper; a Null value reads as empty.
typFontInfo fontInfoOf(const 表紙文字情報& block);
// Sets the record's font fields from the font lines (each value being the text
// after the line's first blank) and its alignment.
void applyFont(表紙文字情報& block, const CoverFont& font);

} // namespace CoverSheet
