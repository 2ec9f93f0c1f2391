/*
 * Builds the settings window's controls, each placed in twips through the Placement helpers: a
 * two-tab control, a hint button and a bottom button bar. The first tab holds the company fields,
 * the calculation lists, the switch checkboxes registered in m_switches by field name, and the
 * link application rows; the second holds paper, colour, margins, quote conditions, conversion,
 * and the four font and seal rows. The constructor builds before it connects handlers, so every
 * pointer connectHandlers uses is set first. Lists whose value must be one of their items refuse
 * typed keys.
 */
#include "settings/Frm設定.h"

#include "platform/text/Twips.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The settings window's controls, named and placed as its design gives them, in twips.

namespace {

using Placement::add;

// Each pair is a switch's field name, which keys m_switches and follows Chk in its object name,
// then its caption; for example 規格自動登録 makes Chk規格自動登録 captioned 寸法及び規格の自動登録. Row order is the
// order down the tab.
const char16_t* const kSwitchCaptions[][2] = {
    {u"顧客自動登録", u"顧客の自動登録"},     {u"商品自動登録", u"商品の自動登録"},
    {u"単位自動登録", u"単位の自動登録"},     {u"敬称自動登録", u"敬称の自動登録"},
    {u"有効期限自動登録", u"有効期限の自動登録"}, {u"支払条件自動登録", u"支払条件の自動登録"},
    {u"受渡場所自動登録", u"受渡場所の自動登録"}, {u"納期自動登録", u"納期の自動登録"},
    {u"品種自動登録", u"品種の自動登録"},     {u"規格自動登録", u"寸法及び規格の自動登録"},
    {u"備考自動登録", u"備考の自動登録"},     {u"顧客区分自動登録", u"顧客区分の自動登録"},
};

QString name(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Labels get no object name, and a height of 300 unless one is given.
QLabel* label(QWidget* parent, const char16_t* caption, double left, double top, double width, double height = 300)
{
    return Placement::label(parent, {}, name(caption), left, top, width, height);
}

// Buttons made here carry no tooltip.
QPushButton* button(QWidget* parent, const char16_t* objectName, const char16_t* caption, double left, double top,
                    double width, double height)
{
    return Placement::button(parent, name(objectName), name(caption), {}, left, top, width, height);
}

// Every list made here has the same height of 330.
EditableCombo* combo(QWidget* parent, const char16_t* objectName, double left, double top, double width)
{
    return add<EditableCombo>(parent, name(objectName), left, top, width, 330);
}

// A typed character, as the key-press event reports it: printable keys,
// Backspace and Enter.
bool isTypedCharacter(int key)
{
    // Qt gives printable characters key codes below Key_Escape, so the A key counts as typed while
    // arrows and function keys do not.
    return key < Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A list that takes no typed text: its keys and the input method's text are refused.
void refuseTyping(EditableCombo* combo, bool deleteKeyToo)
{
    // The input method is turned off on both the list and its line edit, so composed text cannot
    // enter through either.
    combo->setAttribute(Qt::WA_InputMethodEnabled, false);
    combo->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    // keyDown hands the key over by pointer, and setting it to 0 refuses it; with deleteKeyToo
    // false, Delete still passes.
    QObject::connect(combo, &ComboBase::keyDown, combo, [deleteKeyToo](int* key, Qt::KeyboardModifiers) {
        if (isTypedCharacter(*key) || (deleteKeyToo && *key == Qt::Key_Delete))
            *key = 0;
    });
}

void refuseDeleteKey(EditableCombo* combo)
{
    // The paper list still takes typing; only Delete is refused.
    QObject::connect(combo, &ComboBase::keyDown, combo, [](int* key, Qt::KeyboardModifiers) {
        if (*key == Qt::Key_Delete)
            *key = 0;
    });
}

} // namespace

Frm設定::Frm設定()
{
    setObjectName(QStringLiteral("Frm設定"));
    setWindowTitle(QStringLiteral("設定"));
    // build must run before connectHandlers, which needs every control pointer set.
    build();
    connectHandlers();
}

void Frm設定::build()
{
    // The window has one fixed size; each placement below is in twips relative to its parent.
    setFixedSize(twips(9720), twips(7740));
    Tab1 = add<TabControl>(this, QStringLiteral("Tab1"), 120, 120, 9480, 6720);
    // addTab gives the page that each tab's controls are placed on.
    buildFirstTab(Tab1->addTab(QStringLiteral("自社情報")));
    buildSecondTab(Tab1->addTab(QStringLiteral("印刷・見積条件")));

    // The hint button belongs to the window, not to a tab, so it shows with either tab.
    cmdHint = Placement::pictureButton(this, QStringLiteral("cmdHint"),
                                       PictureButton::glyph(QStringLiteral("?"), Qt::blue), {}, 9240, 60, 360, 360);

    // The bar holds 閉じる at the left and 登録, 削除 and クリア at the right; a click on its bare surface
    // clears the window through eventFilter.
    Container3D8 = add<Panel3D>(this, QStringLiteral("Container3D8"), 120, 6900, 9480, 720);
    cmd閉じる = button(Container3D8, u"cmd閉じる", u"閉じる", 120, 120, 1200, 480);
    cmd登録 = button(Container3D8, u"cmd登録", u"登録", 5580, 120, 1200, 480);
    cmd削除 = button(Container3D8, u"cmd削除", u"削除", 6840, 120, 1200, 480);
    cmdクリア = button(Container3D8, u"cmdクリア", u"クリア", 8100, 120, 1200, 480);
}

void Frm設定::buildFirstTab(QWidget* p)
{
    label(p, u"自社名", 240, 540, 1500);
    txt自社名 = add<TextField>(p, QStringLiteral("txt自社名"), 1800, 540, 3600, 330);
    label(p, u"自社情報", 240, 930, 1500);
    txt自社情報 = add<MemoField>(p, QStringLiteral("txt自社情報"), 1800, 930, 3600, 1200);

    // lists and captions are matched by index, so both must keep the same order.
    const std::pair<EditableCombo**, const char16_t*> lists[] = {
        {&cmb年号, u"cmb年号"},     {&cmb税区分, u"cmb税区分"},       {&cmb税端数, u"cmb税端数"},
        {&cmb行端数, u"cmb行端数"}, {&cmb小数, u"cmb小数"},
    };
    const char16_t* const captions[] = {u"年号", u"税区分", u"税端数", u"数量 x 単価の端数", u"小数点以下"};
    double top = 2250;
    // Rows step by 390: the five lists sit at 2250 to 3810, leaving top at 4200 for chk税計算, then
    // 4590 and 4980 for the last two lists.
    for (int i = 0; i < 5; ++i, top += 390) {
        label(p, captions[i], 240, top, 1500);
        *lists[i].first = combo(p, lists[i].second, 1800, top, 1800);
    }
    chk税計算 = add<QCheckBox>(p, QStringLiteral("chk税計算"), 1800, top, 1800, 330);
    chk税計算->setText(QStringLiteral("税計算"));
    // Registered as a switch, 税計算 is stored, shown and defaulted along with the others.
    m_switches.insert(QStringLiteral("税計算"), chk税計算);
    top += 390;
    label(p, u"商品表示順", 240, top, 1500);
    cmb商品表示順 = combo(p, u"cmb商品表示順", 1800, top, 1800);
    top += 390;
    label(p, u"タイトル印字位置", 240, top, 1500);
    cmbタイトル印字位置 = combo(p, u"cmbタイトル印字位置", 1800, top, 1800);

    double switchTop = 540;
    // The twelve switches step by 330 from 540, the last at 4170, above the 情報 and 初期化 buttons at
    // 4680.
    for (const auto& [field, caption] : kSwitchCaptions) {
        auto* box = add<QCheckBox>(p, QStringLiteral("Chk") + name(field), 5700, switchTop, 3500, 300);
        box->setText(name(caption));
        m_switches.insert(name(field), box);
        switchTop += 330;
    }
    cmd情報 = button(p, u"cmd情報", u"情報", 5700, 4680, 1200, 420);
    cmd初期化 = button(p, u"cmd初期化", u"初期化", 7020, 4680, 1200, 420);

    label(p, u"顧客リンクアプリ名", 240, 5640, 1860);
    cmb顧客リンクアプリ = combo(p, u"cmb顧客リンクアプリ", 2100, 5640, 2160);
    label(p, u"データのパス", 4380, 5640, 1140);
    txt顧客リンクパス = add<TextField>(p, QStringLiteral("txt顧客リンクパス"), 5520, 5640, 3360, 330);
    cmd顧客リンクパス = button(p, u"cmd顧客リンクパス", u"...", 8940, 5640, 360, 330);
    label(p, u"商品リンクアプリ名", 240, 6060, 1860);
    cmb商品リンクアプリ = combo(p, u"cmb商品リンクアプリ", 2100, 6060, 2160);
    label(p, u"データのパス", 4380, 6060, 1140);
    txt商品リンクパス = add<TextField>(p, QStringLiteral("txt商品リンクパス"), 5520, 6060, 3360, 330);
    cmd商品リンクパス = button(p, u"cmd商品リンクパス", u"...", 8940, 6060, 360, 330);

    // These five refuse Delete as well as typing; the four below still take Delete.
    refuseTyping(cmb年号, true);
    refuseTyping(cmb税区分, true);
    refuseTyping(cmb税端数, true);
    refuseTyping(cmb小数, true);
    refuseTyping(cmbタイトル印字位置, true);
    refuseTyping(cmb行端数, false);
    refuseTyping(cmb商品表示順, false);
    refuseTyping(cmb顧客リンクアプリ, false);
    refuseTyping(cmb商品リンクアプリ, false);
}

void Frm設定::buildSecondTab(QWidget* p)
{
    label(p, u"印刷用紙", 240, 540, 1500);
    cmb印刷用紙 = combo(p, u"cmb印刷用紙", 2400, 540, 1800);
    // The paper list takes typed text but not Delete.
    refuseDeleteKey(cmb印刷用紙);

    label(p, u"白紙用紙の罫線の色", 240, 930, 2100);
    num白紙罫線色 = add<NumberEdit>(p, QStringLiteral("num白紙罫線色"), 2400, 930, 1500, 330);
    num白紙罫線色->setDisplayFormat(QStringLiteral("0"));
    num白紙罫線色->setRange(Money::fromUnits(0), Money::fromUnits(0xFFFFFF));
    Pic罫線色 = add<QFrame>(p, QStringLiteral("Pic罫線色"), 3960, 930, 600, 330);
    Pic罫線色->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Pic罫線色->setAutoFillBackground(true);
    // Double-clicks on the sample reach eventFilter through this filter.
    Pic罫線色->installEventFilter(this);

    label(p, u"マージン TOP", 240, 1320, 1500);
    numTopMargin = add<NumberEdit>(p, QStringLiteral("numTopMargin"), 2400, 1320, 900, 330);
    label(p, u"LEFT", 3420, 1320, 600);
    numLeftMargin = add<NumberEdit>(p, QStringLiteral("numLeftMargin"), 4020, 1320, 900, 330);
    // Both margins take any 32-bit signed whole value.
    for (NumberEdit* margin : {numTopMargin, numLeftMargin}) {
        margin->setDisplayFormat(QStringLiteral("####0"));
        margin->setRange(Money::fromUnits(std::numeric_limits<qint32>::min()),
                         Money::fromUnits(std::numeric_limits<qint32>::max()));
    }

    auto* conditions = add<QGroupBox>(p, QStringLiteral("見積条件標準設定"), 240, 1860, 4680, 1920);
    conditions->setTitle(QStringLiteral("見積条件標準設定"));
    const std::pair<EditableCombo**, const char16_t*> lists[] = {
        {&cmb納期, u"cmb納期"}, {&cmb受渡場所, u"cmb受渡場所"}, {&cmb支払条件, u"cmb支払条件"}, {&cmb有効期限, u"cmb有効期限"}};
    const char16_t* const captions[] = {u"納　　期", u"受渡場所", u"支払条件", u"有効期限"};
    // Rows step by 390 from 330 inside the group, so the fourth list sits at 1500.
    for (int i = 0; i < 4; ++i) {
        label(conditions, captions[i], 180, 330 + i * 390, 1100);
        *lists[i].first = combo(conditions, lists[i].second, 1320, 330 + i * 390, 3180);
    }

    cmdデータ変換 = button(p, u"cmdデータ変換", u"変換", 240, 4020, 1080, 480);
    Msg変換 = add<QLabel>(p, QStringLiteral("Msg変換"), 1440, 3960, 3480, 900);
    Msg変換->setWordWrap(true);

    auto* fonts = add<QGroupBox>(p, QStringLiteral("フォント情報"), 5100, 540, 4140, 2160);
    fonts->setTitle(QStringLiteral("フォント情報"));
    const char16_t* const fontCaptions[] = {u"自社名", u"自社情報", u"顧客名", u"顧客情報"};
    for (int i = 0; i < 4; ++i) {
        const double top = 360 + i * 420;
        label(fonts, fontCaptions[i], 180, top, 1080);
        // Font rows and buttons are named with indexes 0 to 3, the same index cmdFont_Click
        // receives.
        cmb文字情報[i] = add<EditableCombo>(fonts, QStringLiteral("cmb文字情報(%1)").arg(i), 1260, top, 2340, 330);
        cmdFont[i] = add<QPushButton>(fonts, QStringLiteral("cmdFont(%1)").arg(i), 3660, top, 360, 330);
        cmdFont[i]->setAutoDefault(false);
    }

    auto* seals = add<QGroupBox>(p, QStringLiteral("印鑑タイトル設定"), 5100, 2880, 4140, 1200);
    seals->setTitle(QStringLiteral("印鑑タイトル設定"));
    // Seal fields are numbered 1 to 4, matching the 印鑑タイトル keys used by formFromControls and
    // showForm.
    for (int i = 0; i < 4; ++i)
        txt印鑑タイトル[i] = add<TextField>(seals, QStringLiteral("txt印鑑タイトル%1").arg(i + 1),
                                         180 + i * 960, 480, 900, 330);
}

