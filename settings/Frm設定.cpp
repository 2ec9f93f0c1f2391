/*
 * Runs the settings window. It fills the controls with lists and defaults, lays the stored
 * settings row over them, stores the controls back as a SettingsForm, and reloads the program's
 * live settings after a store. formFromControls and showForm convert between controls and
 * SettingsForm through the same field keys, so a field added to one belongs in the other. A failed
 * read disables 登録 and arms an application-wide event filter that retries on the next click or key
 * in this window; m_readOwed, m_readPosted and m_liveOwed carry that state between eventFilter,
 * readAgain and readStored. Database work runs behind a BusyPanel that closes before any message
 * is shown.
 */
#include "settings/Frm設定.h"

#include "core/CodeValues.h"
#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "core/Hint.h"
#include "core/MsgDisp.h"
#include "core/Read自社情報.h"
#include "core/UserAction.h"
#include "core/WindowLinks.h"
#include "platform/report/WinColor.h"
#include "platform/ui/ColorDialogPresenter.h"
#include "platform/ui/ShowOpenDialog.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/TextField.h"
#include "settings/DataReset.h"
#include "settings/FontRow.h"
#include "settings/FrmInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Turns a UTF-16 literal into a QString; the lists below are kept as such literals.
QString name(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QStringList items(std::initializer_list<const char16_t*> list)
{
    QStringList out;
    for (const char16_t* item : list)
        out << name(item);
    return out;
}

// Replaces the items first, then sets the shown text; the text need not be one of the items, as
// the empty text of the product link list shows.
void fill(EditableCombo* combo, std::initializer_list<const char16_t*> list, const QString& text)
{
    combo->setItems(items(list));
    combo->setText(text);
}

// A number box's value as a whole number, halves to the even neighbour as
// the stored long fields take it.
std::optional<qint64> wholeValue(const NumberEdit* box)
{
    // An empty box gives no value; otherwise, by the rule above, 2.5 becomes 2 and 3.5 becomes 4.
    const std::optional<Money> value = box->value();
    return value ? std::optional<qint64>(value->wholeHalfEven()) : std::nullopt;
}

void setWhole(NumberEdit* box, std::optional<qint64> value)
{
    // No value clears the box; a value goes in as whole units.
    box->setValue(value ? std::optional<Money>(Money::fromUnits(*value)) : std::nullopt);
}

// The linked applications' own data folders; "c:\" of their defaults is the home folder here.
QString defaultFolder(const QString& application)
{
    static const QHash<QString, QString> folders = {
        {QStringLiteral("Fendor顧客管理"), QStringLiteral("Fendor/data")},
        {QStringLiteral("FendorⅡ顧客管理"), QStringLiteral("Fendor2/data")},
        {QStringLiteral("Calvex請求書"), QStringLiteral("Calvex/data")},
        {QStringLiteral("Tarnel販売仕入在庫管理"), QStringLiteral("Tarnel/data")},
        {QStringLiteral("Tarnis販売・仕入管理"), QStringLiteral("Tarnis/data")},
    };
    // An application not in the table, the empty list entry among them, gives an empty string, and
    // the callers then leave the path as it is.
    const QString folder = folders.value(application);
    return folder.isEmpty() ? QString() : QDir::home().filePath(folder);
}

// Each application's database file; the dialog lists only files of that name.
QString fileFilter(const QString& side, const QString& application)
{
    static const QHash<QString, QString> customer = {
        {QStringLiteral("Fendor顧客管理"), QStringLiteral("MDB ファイル(*.mdb)|fendordata.mdb|")},
        {QStringLiteral("FendorⅡ顧客管理"), QStringLiteral("MDB ファイル(*.mdb)|fendor2data.mdb|")},
    };
    static const QHash<QString, QString> product = {
        {QStringLiteral("Tarnel販売仕入在庫管理"), QStringLiteral("MDB ファイル(*.mdb)|tarneldata.mdb|")},
        {QStringLiteral("Tarnis販売・仕入管理"), QStringLiteral("MDB ファイル(*.mdb)|tarnisdata.mdb|")},
        {QStringLiteral("Calvex請求書"), QStringLiteral("MDB ファイル(*.mdb)|Calvexdata.mdb|")},
    };
    // Any side other than 顧客 uses the product table; an application missing from the chosen table
    // gives an empty filter.
    return (side == u"顧客" ? customer : product).value(application);
}

} // namespace

void Frm設定::connectHandlers()
{
    // Ties one button's clicked signal to a member handler that takes no arguments.
    const auto click = [this](QPushButton* b, void (Frm設定::*handler)()) {
        connect(b, &QPushButton::clicked, this, handler);
    };
    click(cmd登録, &Frm設定::cmd登録_Click);
    click(cmdクリア, &Frm設定::cmdクリア_Click);
    click(cmd削除, &Frm設定::cmd削除_Click);
    click(cmd閉じる, &Frm設定::cmd閉じる_Click);
    click(cmd情報, &Frm設定::cmd情報_Click);
    click(cmd初期化, &Frm設定::cmd初期化_Click);
    click(cmdデータ変換, &Frm設定::cmdデータ変換_Click);
    click(cmd顧客リンクパス, &Frm設定::cmd顧客リンクパス_Click);
    click(cmd商品リンクパス, &Frm設定::cmd商品リンクパス_Click);
    connect(cmdHint, &PictureButton::clicked, this, &Frm設定::cmdHint_Click);
    // Each font button captures its own index, so cmdFont_Click knows which of the four rows it
    // serves.
    for (int i = 0; i < 4; ++i)
        connect(cmdFont[i], &QPushButton::clicked, this, [this, i] { cmdFont_Click(i); });
    // activated fires only on a choice by the user, so setText in Clear設定 and showForm does not
    // refill the path.
    connect(cmb顧客リンクアプリ, &QComboBox::activated, this, &Frm設定::cmb顧客リンクアプリ_Click);
    connect(cmb商品リンクアプリ, &QComboBox::activated, this, &Frm設定::cmb商品リンクアプリ_Click);
    // The sample shows the colour the box holds once the box has taken it.
    connect(num白紙罫線色, &NumberEdit::valueEdited, this, [this] { setColour(wholeValue(num白紙罫線色)); });
    // Clicks on the panel itself reach eventFilter through this filter.
    Container3D8->installEventFilter(this);
}

bool Frm設定::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the colour sample opens the colour dialog and goes no further.
    if (watched == Pic罫線色 && event->type() == QEvent::MouseButtonDblClick) {
        Pic罫線色_DblClick();
        return true;
    }
    // A click on the button bar between its buttons clears the window.
    if (watched == Container3D8 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && Container3D8->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // A release outside the panel, after dragging off it, clears nothing.
        Clear設定();
        return true;
    }
    // While a read is owed this filter sits on the application and sees events for every widget;
    // the first mouse press or key in this window posts one retry, and m_readPosted stops further
    // posts until it runs. A busy window posts none.
    if (m_readOwed && !m_readPosted
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        const auto* target = qobject_cast<QWidget*>(watched);
        if (target && target->window() == this && !BusyPanel::isBusy(this)) {
            m_readPosted = true;
            // The retry runs later from the event loop; this event is not consumed and still
            // reaches its target.
            QTimer::singleShot(0, this, [this] { readAgain(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Frm設定::readAgain()
{
    // Cleared first, so an event during this read can post the next retry.
    m_readPosted = false;
    // A read may have succeeded, or a busy panel come up, since the retry was posted.
    if (!m_readOwed || BusyPanel::isBusy(this))
        return;
    // Held over the read as in cmd登録_Click.
    const UserAction action;
    readStored();
}

void Frm設定::readStored()
{
    // The live settings are reloaded only when the row read succeeds and a store has left them
    // owed.
    if (!Read設定() || !m_liveOwed)
        return;
    DbResult reloaded;
    {
        // The panel closes at the end of this block, before any message.
        const BusyPanel busy(this, QStringLiteral("読込中です･･･"));
        reloaded = reloadLiveSettings();
    }
    // A failed reload stays owed, so the next readStored tries it again.
    m_liveOwed = !reloaded;
    if (!reloaded)
        MsgDispFailure(QStringLiteral("設定を読込"), reloaded);
}

bool Frm設定::Form_Load()
{
    // The condition lists are loaded before the defaults and the stored row; Clear設定 only blanks
    // their text and keeps these items.
    if (const DbResult lists = SetCmb(); !lists) {
        MsgDispFailure(QStringLiteral("設定を読込"), lists);
        return false;
    }
    FormInit();
    Clear設定();
    // Read設定 has already reported its own failure.
    if (!Read設定())
        return false;
    if (const DbResult reloaded = reloadLiveSettings(); !reloaded) {
        MsgDispFailure(QStringLiteral("設定を読込"), reloaded);
        return false;
    }
    return true;
}

void Frm設定::FormInit()
{
    Msg変換->setText(QStringLiteral("　　　　データ変換について\n\n変換するデータは、現在のデータと同じフォルダに置いてください。"));
}

void Frm設定::Clear設定()
{
    txt自社名->clear();
    txt自社情報->setText({});
    fill(cmb年号, {u"和暦", u"西暦"}, QStringLiteral("和暦"));
    fill(cmb税端数, {u"四捨五入", u"切り捨て", u"切り上げ"}, QStringLiteral("四捨五入"));
    fill(cmb行端数, {u"四捨五入", u"切り捨て", u"切り上げ"}, QStringLiteral("四捨五入"));
    fill(cmb税区分, {u"外税", u"内税", u"非課税"}, QStringLiteral("外税"));
    cmb印刷用紙->setItems(paperNames());
    cmb印刷用紙->setText(QStringLiteral("A4白紙"));
    fill(cmb小数, {u"しない", u"数量+単価", u"数量", u"単価"}, QStringLiteral("しない"));
    fill(cmbタイトル印字位置, {u"右", u"中央", u"左"}, QStringLiteral("右"));
    // chk税計算 is also in m_switches, so the loop below sets it again.
    chk税計算->setChecked(true);
    // The customer link list ends with an empty entry so that no application can be chosen; both
    // link lists start with no choice and an empty path.
    fill(cmb顧客リンクアプリ,
         {u"Fendor顧客管理", u"FendorⅡ顧客管理", u"Calvex請求書", u"Tarnel販売仕入在庫管理", u"Tarnis販売・仕入管理", u""},
         {});
    txt顧客リンクパス->clear();
    fill(cmb商品リンクアプリ, {u"Calvex請求書", u"Tarnel販売仕入在庫管理", u"Tarnis販売・仕入管理"}, {});
    txt商品リンクパス->clear();
    // The live settings are left alone: they follow the stored row only.
    fill(cmb商品表示順, {u"品名順", u"ふりがな順"}, QStringLiteral("品名順"));
    // Every switch defaults to on, the same default showForm uses for a switch missing from a row.
    for (QCheckBox* box : std::as_const(m_switches))
        box->setChecked(true);
    // The condition lists keep the items SetCmb loaded; only their text is blanked.
    for (EditableCombo* condition : {cmb納期, cmb有効期限, cmb支払条件, cmb受渡場所})
        condition->setText({});
    FontInit();
}

void Frm設定::FontInit()
{
    // The print fonts are left alone too: they follow the stored row only.
    for (EditableCombo* row : cmb文字情報) {
        // Each of the four rows gets the default lines, with the default face as its text.
        row->setItems(FontRow::defaultLines());
        row->setText(QStringLiteral("ＭＳ Ｐ明朝"));
    }
}

DbResult Frm設定::SetCmb()
{
    const std::pair<EditableCombo*, const char16_t*> lists[] = {
        {cmb有効期限, u"有効期限"}, {cmb納期, u"納期"}, {cmb支払条件, u"支払条件"}, {cmb受渡場所, u"受渡場所"}};
    for (const auto& [list, kind] : lists) {
        // Lists are read in table order and the first failed read stops the loop: earlier lists
        // keep their new items, later ones keep the old.
        const auto [entries, read] = codeValues(dbData, name(kind));
        if (!read)
            return read;
        list->setItems(entries);
    }
    // An empty DbResult counts as success, as Form_Load reads it.
    return {};
}

QHash<QString, EditableCombo*> Frm設定::textCombos() const
{
    // Each key is the SettingsForm field the list's text is stored under; formFromControls and
    // showForm both use this map, so the two directions stay in step.
    return {{QStringLiteral("年号"), cmb年号},
            {QStringLiteral("税端数"), cmb税端数},
            {QStringLiteral("税区分"), cmb税区分},
            {QStringLiteral("印刷用紙"), cmb印刷用紙},
            {QStringLiteral("小数"), cmb小数},
            {QStringLiteral("行端数"), cmb行端数},
            {QStringLiteral("顧客リンクアプリ"), cmb顧客リンクアプリ},
            {QStringLiteral("商品リンクアプリ"), cmb商品リンクアプリ},
            {QStringLiteral("商品表示順"), cmb商品表示順},
            {QStringLiteral("支払条件"), cmb支払条件},
            {QStringLiteral("納期"), cmb納期},
            {QStringLiteral("有効期限"), cmb有効期限},
            {QStringLiteral("受渡場所"), cmb受渡場所},
            {QStringLiteral("タイトル印字位置"), cmbタイトル印字位置}};
}

SettingsForm Frm設定::formFromControls() const
{
    SettingsForm form;
    form.texts.insert(QStringLiteral("自社名"), txt自社名->text());
    form.texts.insert(QStringLiteral("自社情報"), txt自社情報->text());
    form.texts.insert(QStringLiteral("顧客リンクパス"), txt顧客リンクパス->text());
    form.texts.insert(QStringLiteral("商品リンクパス"), txt商品リンクパス->text());
    // Seal titles are keyed 印鑑タイトル1 to 印鑑タイトル4, from indexes 0 to 3.
    for (int i = 0; i < 4; ++i)
        form.texts.insert(QStringLiteral("印鑑タイトル%1").arg(i + 1), txt印鑑タイトル[i]->text());
    const QHash<QString, EditableCombo*> combos = textCombos();
    for (auto it = combos.cbegin(); it != combos.cend(); ++it)
        form.texts.insert(it.key(), it.value()->text());
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it)
        form.switches.insert(it.key(), it.value()->isChecked());
    // An empty margin box stores no value, which showForm shows as 0.
    form.numbers.insert(QStringLiteral("TopMargin"), wholeValue(numTopMargin));
    form.numbers.insert(QStringLiteral("LeftMargin"), wholeValue(numLeftMargin));
    form.numbers.insert(QStringLiteral("白紙罫線色"),
                        num白紙罫線色->text().isEmpty() ? std::nullopt : wholeValue(num白紙罫線色));
    // Each font row stores its whole item list, not only the shown text.
    for (int k = 0; k < 4; ++k)
        form.fonts[k] = cmb文字情報[k]->items();
    return form;
}

void Frm設定::showForm(const SettingsForm& form)
{
    // A text missing from the form shows as empty, since QHash::value gives a default string.
    txt自社名->setText(form.texts.value(QStringLiteral("自社名")));
    txt自社情報->setText(form.texts.value(QStringLiteral("自社情報")));
    txt顧客リンクパス->setText(form.texts.value(QStringLiteral("顧客リンクパス")));
    txt商品リンクパス->setText(form.texts.value(QStringLiteral("商品リンクパス")));
    for (int i = 0; i < 4; ++i)
        txt印鑑タイトル[i]->setText(form.texts.value(QStringLiteral("印鑑タイトル%1").arg(i + 1)));
    const QHash<QString, EditableCombo*> combos = textCombos();
    for (auto it = combos.cbegin(); it != combos.cend(); ++it)
        it.value()->setText(form.texts.value(it.key()));
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it)
        it.value()->setChecked(form.switches.value(it.key(), true));
    setWhole(numTopMargin, form.numbers.value(QStringLiteral("TopMargin")).value_or(0));
    setWhole(numLeftMargin, form.numbers.value(QStringLiteral("LeftMargin")).value_or(0));
    // A missing colour shows as 0, set through setColour so the sample follows the box.
    setColour(form.numbers.value(QStringLiteral("白紙罫線色")).value_or(0));
    for (int k = 0; k < 4; ++k) {
        const std::optional<QStringList>& lines = form.fonts[k];
        // A row without stored lines keeps what FontInit gave it; otherwise its first line becomes
        // the shown text, or empty text for an empty list.
        if (!lines)
            continue;
        cmb文字情報[k]->setItems(*lines);
        cmb文字情報[k]->setText(lines->value(0));
    }
}

void Frm設定::setColour(std::optional<qint64> colour)
{
    // The box and the sample always change together.
    setWhole(num白紙罫線色, colour);
    QPalette palette = Pic罫線色->palette();
    const QColor shown = colour ? WinColor::toColor(*colour) : QColor();
    // No value, or one that gives no valid colour, paints the sample black; for example nullopt
    // clears the box and shows black.
    palette.setColor(QPalette::Window, shown.isValid() ? shown : QColor(Qt::black));
    Pic罫線色->setPalette(palette);
}

Frm設定::StoreOutcome Frm設定::Entry設定()
{
    // Declining stores nothing and shows no further message.
    if (!MsgDisp(Msg::登録::確認, QStringLiteral("設定")))
        return StoreOutcome::Declined;
    DbResult stored;
    {
        // The busy panel closes before the failure or completion message.
        const BusyPanel busy(this, QStringLiteral("登録中です････"));
        stored = SettingsRow::store(dbData, formFromControls());
    }
    if (!stored) {
        MsgDispFailure(QStringLiteral("設定を登録"), stored);
        return StoreOutcome::Failed;
    }
    MsgDisp(Msg::登録::完了, QStringLiteral("設定"));
    return StoreOutcome::Stored;
}

bool Frm設定::Read設定()
{
    DbRead<std::optional<SettingsForm>> read;
    {
        const BusyPanel busy(this, QStringLiteral("読込中です･･･"));
        read = SettingsRow::read(dbData);
    }
    const auto& [form, result] = read;
    // 登録 works only after a successful read, so defaults left on screen by a failed read cannot be
    // stored over the row.
    cmd登録->setEnabled(result.ok);
    // Clicks and keys anywhere in the window are watched only while a read is owed.
    if (m_readOwed != !result.ok) {
        m_readOwed = !result.ok;
        if (m_readOwed)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    if (!result) {
        MsgDispFailure(QStringLiteral("設定を読込"), result);
        return false;
    }
    // A successful read that finds no row leaves the controls as they are, which after a load are
    // the defaults of Clear設定.
    if (form)
        showForm(*form);
    return true;
}

// The settings row is never deleted: 削除 has no effect.
void Frm設定::Delete設定() {}

void Frm設定::Data初期化()
{
    // Nothing is reset unless the user confirms.
    if (!MsgDisp(Msg::その他::確認, QStringLiteral("すべてのデータを初期化します。")))
        return;
    DbResult reset;
    {
        const BusyPanel busy(this, QStringLiteral("削除中です････"));
        reset = resetData(dbData);
    }
    if (!reset) {
        MsgDispFailure(QStringLiteral("データを初期化"), reset);
        return;
    }
    MsgDisp(Msg::その他::メッセージ, QStringLiteral("すべてのデータを初期化しました"));
}

void Frm設定::cmd登録_Click()
{
    // The store and the reads after it wait for a lock once, and tell it once.
    const UserAction action;
    const StoreOutcome outcome = Entry設定();
    // A failed store keeps the edits on screen, to be stored again.
    if (outcome == StoreOutcome::Failed)
        return;
    // Declined, the window shows the stored row again; a failed read has
    // been told, and the live settings follow the store when it is read again.
    m_liveOwed = m_liveOwed || outcome == StoreOutcome::Stored;
    // Once a store has succeeded the reload stays owed, through later declines and failed reads,
    // until a reload succeeds.
    readStored();
}

void Frm設定::cmdクリア_Click()
{
    Clear設定();
}

void Frm設定::cmd削除_Click()
{
    Delete設定();
}

void Frm設定::cmd情報_Click()
{
    // While a busy panel is up the click does nothing.
    if (BusyPanel::isBusy(this))
        return;
    const UserAction action;
    DbRead<CompanySettings> read;
    {
        const BusyPanel busy(this, QStringLiteral("読込中です･･･"));
        // Read自社情報 starts from the current live settings and gives back their new value.
        read = Read自社情報(liveSettings());
    }
    // A failed read is told and changes no live setting; the version box does not depend on it.
    if (read.result)
        setLiveSettings(read.value);
    else
        MsgDispFailure(QStringLiteral("設定を読込"), read.result);
    // The single FrmInfo window is shown and brought to the front whether or not the read
    // succeeded.
    FrmInfo& box = WindowRegistry::instance<FrmInfo>();
    box.show();
    box.raise();
    box.activateWindow();
}

void Frm設定::cmdデータ変換_Click()
{
    // A window that cannot be opened has been warned of; the button stays without effect.
    static_cast<void>(WindowLinks::open(LinkedWindow::Frmデータ変換));
}

void Frm設定::cmd閉じる_Click()
{
    close();
}

void Frm設定::cmdHint_Click()
{
    // The hint is picked by the window's and the button's object names, with the title passed
    // along.
    ShowHint(objectName(), cmdHint->objectName(), windowTitle());
}

void Frm設定::cmd初期化_Click()
{
    if (BusyPanel::isBusy(this))
        return;
    const UserAction action;
    Data初期化();
}

void Frm設定::cmdFont_Click(int index)
{
    FontRequest request;
    request.owner = this;
    // The dialog opens on this row's font and is given the faces of all four rows, this one
    // included.
    request.preset = FontRow::preset(cmb文字情報[index]->items());
    for (const EditableCombo* row : cmb文字情報)
        request.faces << FontRow::preset(row->items()).name;
    // A font left as it was keeps its lines as they are stored.
    const std::optional<FontChoice> chosen = fontDialogPresenter().chooseFont(request);
    // Cancel, or a choice equal to the preset, changes nothing, so the stored lines are not
    // rewritten.
    if (!chosen || *chosen == request.preset)
        return;
    // The row's lines are rebuilt from the choice, and its face becomes the shown text.
    cmb文字情報[index]->setItems(FontRow::lines(*chosen));
    cmb文字情報[index]->setText(chosen->name);
}

void Frm設定::Pic罫線色_DblClick()
{
    ColorRequest request;
    request.owner = this;
    // The colour the sample shows, also while another is typed in the box and not yet taken.
    request.preset = Pic罫線色->palette().color(QPalette::Window);
    const std::optional<QColor> chosen = colorDialogPresenter().chooseColor(request);
    // Cancel leaves the box and the sample as they were.
    if (!chosen)
        return;
    // The chosen colour is turned into the stored number, then box and sample are set together.
    setColour(WinColor::fromColor(*chosen));
}

void Frm設定::cmb顧客リンクアプリ_Click()
{
    // Choosing a known application fills in its default folder; an unknown one, or the empty
    // entry, keeps the typed path.
    if (const QString folder = defaultFolder(cmb顧客リンクアプリ->text()); !folder.isEmpty())
        txt顧客リンクパス->setText(folder);
}

void Frm設定::cmb商品リンクアプリ_Click()
{
    if (const QString folder = defaultFolder(cmb商品リンクアプリ->text()); !folder.isEmpty())
        txt商品リンクパス->setText(folder);
}

void Frm設定::cmd顧客リンクパス_Click()
{
    choosePath(cmb顧客リンクアプリ, txt顧客リンクパス, QStringLiteral("顧客"));
}

void Frm設定::cmd商品リンクパス_Click()
{
    choosePath(cmb商品リンクアプリ, txt商品リンクパス, QStringLiteral("商品"));
}

void Frm設定::choosePath(EditableCombo* application, TextField* path, const QString& side)
{
    // The file filter depends on the application, so one must be chosen first; the message names
    // the side's empty field.
    if (application->text().isEmpty()) {
        MsgDisp(Msg::入力::必須入力なし, side + QStringLiteral("リンクアプリ名が"));
        application->setFocus();
        return;
    }
    OpenFileInfo info;
    info.DialogTitle = side + QStringLiteral("リンクパスを指定する");
    info.FilterIndex = 1;
    // The linked applications' drive root is the home folder here.
    info.InitDir = QDir::homePath();
    // An application with no table entry gives an empty filter.
    info.Filter = fileFilter(side, application->text());
    // Cancel leaves the path; a choice replaces it with the chosen file name.
    if (ShowOpenDialog(this, info))
        path->setText(info.FileName);
}
