#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Process-wide mirrors of the settings row 自社情報. Every window reads these,
// never the row; Read自社情報 loads them, and the settings window's reset
// writes a few directly. Empty (text empty, switch off, number 0) until loaded.
extern QString cfg自社名;
extern QString cfg自社情報;
extern QString cfg年号;
extern QString cfg税端数;
extern QString cfg税区分;
extern QString cfg印刷用紙;
extern QString cfg小数;
extern QString cfg行端数;
extern QString cfg顧客リンクアプリ;
extern QString cfg顧客リンクパス;
extern QString cfg商品リンクアプリ;
extern QString cfg商品リンクパス;
extern bool flg税計算;
extern qint32 cfgTopMargin;
extern qint32 cfgLeftMargin;
// A Windows colour number (0x00BBGGRR), as stored.
extern qint64 cfg白紙罫線色;
extern QString cfg商品表示順;
extern bool flg顧客自動登録;
extern bool flg商品自動登録;
extern bool flg単位自動登録;
extern bool flg敬称自動登録;
extern bool flg有効期限自動登録;
extern bool flg納期自動登録;
extern bool flg受渡場所自動登録;
extern bool flg支払条件自動登録;
extern bool flg品種自動登録;
extern bool flg規格自動登録;
extern bool flg備考自動登録;
extern bool flg商品区分自動登録;
extern bool flg顧客区分自動登録;
extern QString cfg納期;
extern QString cfg有効期限;
extern QString cfg支払条件;
extern QString cfg受渡場所;
extern QString cfgタイトル印字位置;
extern QString cfg印鑑タイトル1;
extern QString cfg印鑑タイトル2;
extern QString cfg印鑑タイトル3;
extern QString cfg印鑑タイトル4;

// One print font as the font text gives it: bare values as text ("True" or
// "False" for the four flags, a colour number); the readers convert them.
struct typFontInfo
{
    QString Name;
    QString Size;
    QString Bold;
    QString Italic;
    QString Underline;
    QString Strikethrough;
    QString Color;
};

inline constexpr int kFont自社名 = 0;
inline constexpr int kFont自社情報 = 1;
inline constexpr int kFont顧客名 = 2;
inline constexpr int kFont顧客情報 = 3;

// The four print fonts, indexed by the constants above.
extern std::array<typFontInfo, 4> gFontInfo;
