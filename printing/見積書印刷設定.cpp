/*
 * Snapshots the company settings and the font table into one print-settings value.
 */
#include "printing/見積書印刷設定.h"

見積書印刷設定 見積書印刷設定::current()
{
    見積書印刷設定 s;
    s.自社名 = cfg自社名;
    s.自社情報 = cfg自社情報;
    s.小数 = cfg小数;
    s.タイトル印字位置 = cfgタイトル印字位置;
    s.税計算 = flg税計算;
    s.TopMargin = cfgTopMargin;
    s.LeftMargin = cfgLeftMargin;
    s.白紙罫線色 = cfg白紙罫線色;
    s.fonts = gFontInfo;
    return s;
}
