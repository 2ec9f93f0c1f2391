#include "core/Read自社情報.h"

#include "core/FontText.h"
#include "core/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/db/YesNo.h"

#include <QtDebug>

#include <cmath>
#include <limits>
#include <optional>

namespace {

struct TextMirror
{
    const char16_t* field;
    QString* mirror;
    const char16_t* ifNull;
};

const TextMirror kTexts[] = {
    {u"自社名", &cfg自社名, u""},
    {u"自社情報", &cfg自社情報, u""},
    {u"年号", &cfg年号, u"和暦"},
    {u"税端数", &cfg税端数, u"四捨五入"},
    {u"税区分", &cfg税区分, u"外税"},
    {u"印刷用紙", &cfg印刷用紙, u"A4白紙"},
    {u"小数", &cfg小数, u"しない"},
    {u"行端数", &cfg行端数, u"四捨五入"},
    {u"顧客リンクアプリ", &cfg顧客リンクアプリ, u""},
    {u"顧客リンクパス", &cfg顧客リンクパス, u""},
    {u"商品リンクアプリ", &cfg商品リンクアプリ, u""},
    {u"商品リンクパス", &cfg商品リンクパス, u""},
    {u"商品表示順", &cfg商品表示順, u"品名順"},
    {u"納期", &cfg納期, u""},
    {u"有効期限", &cfg有効期限, u""},
    {u"支払条件", &cfg支払条件, u""},
    {u"受渡場所", &cfg受渡場所, u""},
    {u"タイトル印字位置", &cfgタイトル印字位置, u"右"},
    {u"印鑑タイトル1", &cfg印鑑タイトル1, u""},
    {u"印鑑タイトル2", &cfg印鑑タイトル2, u""},
    {u"印鑑タイトル3", &cfg印鑑タイトル3, u""},
    {u"印鑑タイトル4", &cfg印鑑タイトル4, u""},
};

// Null means "on" for every automatic-registration switch.
const std::pair<const char16_t*, bool*> kSwitches[] = {
    {u"顧客自動登録", &flg顧客自動登録},
    {u"商品自動登録", &flg商品自動登録},
    {u"顧客区分自動登録", &flg顧客区分自動登録},
    {u"単位自動登録", &flg単位自動登録},
    {u"敬称自動登録", &flg敬称自動登録},
    {u"有効期限自動登録", &flg有効期限自動登録},
    {u"支払条件自動登録", &flg支払条件自動登録},
    {u"納期自動登録", &flg納期自動登録},
    {u"受渡場所自動登録", &flg受渡場所自動登録},
    {u"品種自動登録", &flg品種自動登録},
    {u"規格自動登録", &flg規格自動登録},
    {u"備考自動登録", &flg備考自動登録},
    {u"商品区分自動登録", &flg商品区分自動登録},
};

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
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        whole = value.toLongLong(&ok);
        break;
    default: {
        const double number = value.toDouble(&ok);
        ok = ok && std::isfinite(number) && std::abs(number) < 9.0e18;
        if (ok)
            whole = qlonglong(std::nearbyint(number));
    }
    }
    if (!ok || whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(whole);
}

template <class T>
void loadWhole(const Recordset& rs, const QString& field, T* mirror)
{
    if (!rs.fields().contains(field))
        return;
    const QVariant value = rs.value(field);
    if (value.isNull()) {
        *mirror = 0;
        return;
    }
    if (const std::optional<T> whole = readWhole<T>(value))
        *mirror = *whole;
}

Recordset openSettingsRow(const Database& db)
{
    Recordset rs = Recordset::open(db, QStringLiteral("自社情報"));
    if (!rs.isOpen())
        qWarning().noquote() << "settings row not read:" << rs.result().engineText;
    return rs;
}

} // namespace

void Read自社情報(const Database& db)
{
    const Recordset rs = openSettingsRow(db);
    if (!rs.isOpen()) {
        flg税計算 = true;
        return;
    }
    if (rs.bof() || rs.eof())
        return;

    for (const TextMirror& t : kTexts) {
        const QString field = QString::fromUtf16(t.field);
        if (!rs.fields().contains(field))
            continue;
        const QVariant value = rs.value(field);
        *t.mirror = value.isNull() ? QString::fromUtf16(t.ifNull) : value.toString();
    }
    for (const auto& [name, mirror] : kSwitches) {
        const QString field = QString::fromUtf16(name);
        if (!rs.fields().contains(field))
            continue;
        const QVariant value = rs.value(field);
        if (value.isNull())
            *mirror = true;
        else if (const std::optional<bool> yes = readYesNo(value))
            *mirror = *yes;
    }
    // Tax is computed when the field is Null or holds true; any other value turns it off.
    const QVariant tax = rs.value(QStringLiteral("税計算"));
    flg税計算 = tax.isNull() || readYesNo(tax).value_or(false);
    loadWhole(rs, QStringLiteral("TopMargin"), &cfgTopMargin);
    loadWhole(rs, QStringLiteral("LeftMargin"), &cfgLeftMargin);
    loadWhole(rs, QStringLiteral("白紙罫線色"), &cfg白紙罫線色);
}

void Read印刷フォント(const Database& db)
{
    const Recordset rs = openSettingsRow(db);
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return;
    for (const auto& [name, index] : kFontFields) {
        const QVariant text = rs.value(QString::fromUtf16(name));
        if (text.isNull())
            continue;
        // A short text would leave some lines from the font split before;
        // such a record keeps its own values instead.
        if (!SplitFontInfo(text.toString(), 7)) {
            qWarning().noquote() << "font text of" << QString::fromUtf16(name) << "has fewer than seven lines";
            continue;
        }
        const auto value = [](int line) { return GetStrItem(gCurFont[line], u' ', 2); };
        typFontInfo& font = gFontInfo[index];
        font.Name = value(1);
        font.Size = value(2);
        font.Bold = value(3);
        font.Italic = value(4);
        font.Underline = value(5);
        font.Strikethrough = value(6);
        font.Color = value(7);
    }
}
