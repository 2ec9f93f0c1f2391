#pragma once

#include "core/QuotationLine.h"
#include "printing/PrnData.h"
#include "printing/QuotationPrintSettings.h"

#include <QVector>

// Small quotations for the printing tests.
namespace QuotationFixture {

inline Money yen(qint64 whole)
{
    return Money::fromUnits(whole);
}

// The sheet as the workspace keeps it: kSheetLineCount rows numbered from 1, the first
// `used` named "品名n" with quantity 1, unit price and amount n × 100.
inline QVector<QuotationLine> sheet(int used)
{
    QVector<QuotationLine> lines;
    for (int n = 1; n <= kSheetLineCount; ++n) {
        QuotationLine line;
        line.行番号 = n;
        if (n <= used) {
            line.名称 = QStringLiteral("品名%1").arg(n);
            line.数量 = yen(1);
            line.単位 = QStringLiteral("個");
            line.単価 = yen(n * 100);
            line.金額 = yen(n * 100);
        }
        lines.append(line);
    }
    return lines;
}

inline PrnData prnData(qint16 lines)
{
    PrnData d;
    d.伝票番号 = QStringLiteral("1024");
    d.日付 = QStringLiteral("令和7年4月1日");
    d.顧客名 = QStringLiteral("山田工業株式会社");
    d.顧客情報 = QStringLiteral("〒100-0001\r\n東京都千代田区千代田1-1");
    d.敬称 = QStringLiteral("御中");
    d.件名 = QStringLiteral("倉庫棚の改修");
    d.有効期限 = QStringLiteral("30日");
    d.支払条件 = QStringLiteral("月末締め翌月末払い");
    d.受渡場所 = QStringLiteral("貴社指定場所");
    d.納期 = QStringLiteral("受注後2週間");
    d.メモ = QStringLiteral("運搬費を含みます");
    d.税抜計 = yen(505000);
    d.消費税 = yen(50500);
    d.合計 = yen(555500);
    d.見積金額 = yen(555500);
    d.印鑑1 = QStringLiteral("承認");
    d.印鑑3 = QStringLiteral("担当");
    d.明細行数 = lines;
    return d;
}

// Settings as a fresh settings row loads them.
inline QuotationPrintSettings settings()
{
    QuotationPrintSettings s;
    s.自社名 = QStringLiteral("オヴレルタ商会");
    s.自社情報 = QStringLiteral("〒530-0001 大阪市北区梅田1-1\r\nTEL 06-0000-0000");
    s.小数 = DecimalUse::None;
    s.タイトル印字位置 = QStringLiteral("右");
    s.税計算 = true;
    return s;
}

} // namespace QuotationFixture
