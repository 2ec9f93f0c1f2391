/*
 * Loads the settings table 自社情報 into a CompanySettings that is taken by value and returned with
 * the read result. Tables pair each column name with a member pointer and the default for a Null
 * cell. Read自社情報 copies the texts, the parsed modes, the automatic-registration switches, the tax
 * switch and three whole numbers. Read印刷フォント splits the four font texts into the fonts records.
 * reloadLiveSettings runs both in that order, starting from liveSettings(), and installs the
 * outcome only when both reads succeed.
 */
#include "core/Read自社情報.h"

#include "core/FontText.h"
#include "platform/db/Recordset.h"
#include "platform/db/YesNo.h"

#include <QtDebug>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// One text column: its name, the member it is copied to, and the text used when the cell is Null.
struct TextField
{
    const char16_t* field;
    QString CompanySettings::*member;
    const char16_t* ifNull;
};

const TextField kTexts[] = {
    {u"自社名", &CompanySettings::cfg自社名, u""},
    {u"自社情報", &CompanySettings::cfg自社情報, u""},
    {u"年号", &CompanySettings::cfg年号, u"和暦"},
    {u"印刷用紙", &CompanySettings::cfg印刷用紙, u"A4白紙"},
    {u"顧客リンクアプリ", &CompanySettings::cfg顧客リンクアプリ, u""},
    {u"顧客リンクパス", &CompanySettings::cfg顧客リンクパス, u""},
    {u"商品リンクアプリ", &CompanySettings::cfg商品リンクアプリ, u""},
    {u"商品リンクパス", &CompanySettings::cfg商品リンクパス, u""},
    {u"商品表示順", &CompanySettings::cfg商品表示順, u"品名順"},
    {u"納期", &CompanySettings::cfg納期, u""},
    {u"有効期限", &CompanySettings::cfg有効期限, u""},
    {u"支払条件", &CompanySettings::cfg支払条件, u""},
    {u"受渡場所", &CompanySettings::cfg受渡場所, u""},
    {u"タイトル印字位置", &CompanySettings::cfgタイトル印字位置, u"右"},
    {u"印鑑タイトル1", &CompanySettings::cfg印鑑タイトル1, u""},
    {u"印鑑タイトル2", &CompanySettings::cfg印鑑タイトル2, u""},
    {u"印鑑タイトル3", &CompanySettings::cfg印鑑タイトル3, u""},
    {u"印鑑タイトル4", &CompanySettings::cfg印鑑タイトル4, u""},
};

// The modes are read like the texts, then parsed.
template <class Mode>
struct ModeField
{
    const char16_t* field;
    Mode CompanySettings::*member;
    const char16_t* ifNull;
    Mode (*parse)(const QString&);
};

const ModeField<Rounding> kRoundings[] = {
    {u"税端数", &CompanySettings::cfg税端数, u"四捨五入", parseRounding},
    {u"行端数", &CompanySettings::cfg行端数, u"四捨五入", parseRounding},
};
const ModeField<TaxMode> kTaxMode = {u"税区分", &CompanySettings::cfg税区分, u"外税", parseTaxMode};
const ModeField<DecimalUse> kDecimalUse = {u"小数", &CompanySettings::cfg小数, u"しない", parseDecimalUse};

// A column the row lacks leaves the member unchanged; a Null cell is parsed from the default text,
// so a Null 税区分 parses as 外税.
template <class Mode>
void loadMode(const Recordset& rs, const ModeField<Mode>& m, CompanySettings& settings)
{
    const QString field = QString::fromUtf16(m.field);
    if (!rs.fields().contains(field))
        return;
    const QVariant value = rs.value(field);
    settings.*m.member = m.parse(value.isNull() ? QString::fromUtf16(m.ifNull) : value.toString());
}

// Each font column and the index of its record in settings.fonts.
const std::pair<const char16_t*, int> kFontFields[] = {
    {u"自社名フォント", kFont自社名},
    {u"自社情報フォント", kFont自社情報},
    {u"顧客名フォント", kFont顧客名},
    {u"顧客情報フォント", kFont顧客情報},
};

// A whole number as the old engine converted it: fractions rounded half to
// even; nullopt when the value is no number or leaves the range of T.
template <class T>
std::optional<T> readWhole(const QVariant& value)
{
    bool ok = false;
    qlonglong whole = 0;
    // Integer types convert directly; any other value goes through double, where nearbyint in the
    // default rounding mode turns 2.5 into 2 and 3.5 into 4.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        whole = value.toLongLong(&ok);
        break;
    default: {
        const double number = value.toDouble(&ok);
        // The 9.0e18 bound keeps the cast to qlonglong within its range.
        ok = ok && std::isfinite(number) && std::abs(number) < 9.0e18;
        if (ok)
            whole = qlonglong(std::nearbyint(number));
    }
    }
    // For an int member, 3,000,000,000 passes the conversion but fails this check and gives
    // nullopt.
    if (!ok || whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(whole);
}

template <class T>
void loadWhole(const Recordset& rs, const QString& field, T& member)
{
    if (!rs.fields().contains(field))
        return;
    const QVariant value = rs.value(field);
    // Null sets the member to 0, while an unreadable value keeps the old one.
    if (value.isNull()) {
        member = 0;
        return;
    }
    if (const std::optional<T> whole = readWhole<T>(value))
        member = *whole;
}

Recordset openSettingsRow(const Database& db)
{
    // Opens the whole table; only its first row is read.
    Recordset rs = Recordset::open(db, QStringLiteral("自社情報"));
    if (!rs.isOpen())
        qWarning().noquote() << "settings row not read:" << rs.result().engineText;
    return rs;
}

} // namespace

DbRead<CompanySettings> Read自社情報(CompanySettings settings, const Database& db)
{
    const Recordset rs = openSettingsRow(db);
    // The old program turned the tax on after a failed read, so that tax came
    // back silently on the next quotations; nothing changes instead.
    if (!rs.isOpen())
        return {std::move(settings), rs.result()};
    // bof or eof means no row: the settings come back unchanged with a success result.
    if (rs.bof() || rs.eof())
        return {std::move(settings), {}};

    for (const TextField& t : kTexts) {
        const QString field = QString::fromUtf16(t.field);
        if (!rs.fields().contains(field))
            continue;
        const QVariant value = rs.value(field);
        // Null takes the default, so a Null 年号 becomes 和暦.
        settings.*t.member = value.isNull() ? QString::fromUtf16(t.ifNull) : value.toString();
    }
    for (const ModeField<Rounding>& m : kRoundings)
        loadMode(rs, m, settings);
    loadMode(rs, kTaxMode, settings);
    loadMode(rs, kDecimalUse, settings);
    // Null means "on" for every automatic-registration switch.
    for (const auto& [kind, member] : kAutoRegistrationSwitches) {
        const QString field = QString::fromUtf16(kind) + QStringLiteral("自動登録");
        if (!rs.fields().contains(field))
            continue;
        const QVariant value = rs.value(field);
        if (value.isNull())
            settings.*member = true;
        else if (const std::optional<bool> yes = readYesNo(value))
            settings.*member = *yes;
    }
    settings.flg税計算 = taxSwitch(rs.value(QStringLiteral("税計算")));
    loadWhole(rs, QStringLiteral("TopMargin"), settings.cfgTopMargin);
    loadWhole(rs, QStringLiteral("LeftMargin"), settings.cfgLeftMargin);
    loadWhole(rs, QStringLiteral("白紙罫線色"), settings.cfg白紙罫線色);
    return {std::move(settings), {}};
}

bool taxSwitch(const QVariant& stored)
{
    return stored.isNull() || readYesNo(stored).value_or(false);
}

DbRead<CompanySettings> Read印刷フォント(CompanySettings settings, const Database& db)
{
    const Recordset rs = openSettingsRow(db);
    if (!rs.isOpen())
        return {std::move(settings), rs.result()};
    if (rs.bof() || rs.eof())
        return {std::move(settings), {}};
    for (const auto& [name, index] : kFontFields) {
        const QVariant text = rs.value(QString::fromUtf16(name));
        if (text.isNull())
            continue;
        // A short text would leave some lines from the font split before;
        // such a record keeps its own values instead.
        const SplitFont split = SplitFontInfo(text.toString(), 7);
        if (!split.ok) {
            qWarning().noquote() << "font text of" << QString::fromUtf16(name) << "has fewer than seven lines";
            continue;
        }
        // value(1) to value(7) take item 2 of split.lines[1] to lines[7], with a blank as
        // separator, one line per property.
        const auto value = [&split](int line) { return GetStrItem(split.lines[line], u' ', 2); };
        typFontInfo& font = settings.fonts[index];
        font.Name = value(1);
        font.Size = value(2);
        font.Bold = value(3);
        font.Italic = value(4);
        font.Underline = value(5);
        font.Strikethrough = value(6);
        font.Color = value(7);
    }
    return {std::move(settings), {}};
}

DbResult reloadLiveSettings(const Database& db)
{
    // Starting from liveSettings() means columns the row lacks keep their live values.
    const DbRead<CompanySettings> settings = Read自社情報(liveSettings(), db);
    if (!settings.result)
        return settings.result;
    // The fonts are read onto the freshly read settings, so one setLiveSettings installs both; a
    // failure in either read returns before it, leaving the live settings untouched.
    const DbRead<CompanySettings> fonts = Read印刷フォント(settings.value, db);
    if (!fonts.result)
        return fonts.result;
    setLiveSettings(fonts.value);
    return {};
}
