#pragma once

#include "core/CompanySettings.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The settings the quotation report prints with, copied when a report is
// created so that nothing changes under a report while it is laid out.
struct QuotationPrintSettings
{
    QString 自社名;
    QString 自社情報;
    DecimalUse 小数 = DecimalUse::None;
    QString タイトル印字位置;
    bool 税計算 = true;
    qint32 TopMargin = 0;
    qint32 LeftMargin = 0;
    // A Windows colour number (0x00BBGGRR).
    qint64 白紙罫線色 = 0;
    std::array<typFontInfo, 4> fonts;

    // The print settings of `settings`.
    static QuotationPrintSettings from(const CompanySettings& settings);
};
