/*
 * Copies the print fields one by one; the tax flag comes from flg税計算 and the four fonts are copied
 * as one array.
 */
#include "printing/QuotationPrintSettings.h"

QuotationPrintSettings QuotationPrintSettings::from(const CompanySettings& settings)
{
    QuotationPrintSettings s;
    s.自社名 = settings.cfg自社名;
    s.自社情報 = settings.cfg自社情報;
    s.小数 = settings.cfg小数;
    s.タイトル印字位置 = settings.cfgタイトル印字位置;
    s.税計算 = settings.flg税計算;
    s.TopMargin = settings.cfgTopMargin;
    s.LeftMargin = settings.cfgLeftMargin;
    s.白紙罫線色 = settings.cfg白紙罫線色;
    s.fonts = settings.fonts;
    return s;
}
