#pragma once

#include "core/SettingModes.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <utility>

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

// The settings row 自社情報 as the program works with it. Empty (text empty,
// switch off, number 0, a mode as an empty stored text gives it) until
// Read自社情報 fills it.
struct CompanySettings
{
    QString cfg自社名;
    QString cfg自社情報;
    QString cfg年号;
    Rounding cfg税端数 = Rounding::Up;
    TaxMode cfg税区分 = TaxMode::None;
    QString cfg印刷用紙;
    DecimalUse cfg小数 = DecimalUse::None;
    Rounding cfg行端数 = Rounding::Up;
    QString cfg顧客リンクアプリ;
    QString cfg顧客リンクパス;
    QString cfg商品リンクアプリ;
    QString cfg商品リンクパス;
    bool flg税計算 = false;
    qint32 cfgTopMargin = 0;
    qint32 cfgLeftMargin = 0;
    // A Windows colour number (0x00BBGGRR), as stored.
    qint64 cfg白紙罫線色 = 0;
    QString cfg商品表示順;
    bool flg顧客自動登録 = false;
    bool flg商品自動登録 = false;
    bool flg単位自動登録 = false;
    bool flg敬称自動登録 = false;
    bool flg有効期限自動登録 = false;
    bool flg納期自動登録 = false;
    bool flg受渡場所自動登録 = false;
    bool flg支払条件自動登録 = false;
    bool flg品種自動登録 = false;
    bool flg規格自動登録 = false;
    bool flg備考自動登録 = false;
    bool flg商品区分自動登録 = false;
    bool flg顧客区分自動登録 = false;
    QString cfg納期;
    QString cfg有効期限;
    QString cfg支払条件;
    QString cfg受渡場所;
    QString cfgタイトル印字位置;
    QString cfg印鑑タイトル1;
    QString cfg印鑑タイトル2;
    QString cfg印鑑タイトル3;
    QString cfg印鑑タイトル4;
    // The four print fonts, indexed by the kFont constants.
    std::array<typFontInfo, 4> fonts;
};

// The automatic-registration switches by what they register: a code kind, or
// 顧客 and 商品 for the masters. The settings row names each field kind + "自動登録".
inline const std::pair<const char16_t*, bool CompanySettings::*> kAutoRegistrationSwitches[] = {
    {u"顧客", &CompanySettings::flg顧客自動登録},
    {u"商品", &CompanySettings::flg商品自動登録},
    {u"顧客区分", &CompanySettings::flg顧客区分自動登録},
    {u"単位", &CompanySettings::flg単位自動登録},
    {u"敬称", &CompanySettings::flg敬称自動登録},
    {u"有効期限", &CompanySettings::flg有効期限自動登録},
    {u"支払条件", &CompanySettings::flg支払条件自動登録},
    {u"納期", &CompanySettings::flg納期自動登録},
    {u"受渡場所", &CompanySettings::flg受渡場所自動登録},
    {u"品種", &CompanySettings::flg品種自動登録},
    {u"規格", &CompanySettings::flg規格自動登録},
    {u"備考", &CompanySettings::flg備考自動登録},
    {u"商品区分", &CompanySettings::flg商品区分自動登録},
};

// The papers a quotation is printed on (setting 印刷用紙), as the settings
// window and the print panel list them.
QStringList paperNames();

// The settings every window works with. A window that edits the settings
// edits its own copy and replaces this one only once the row is stored.
const CompanySettings& liveSettings();
void setLiveSettings(const CompanySettings& settings);
