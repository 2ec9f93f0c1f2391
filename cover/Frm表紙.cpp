/*
 * Edits a quotation cover sheet made of text blocks, and keeps each block's text, font, alignment
 * and vertical place in arr表紙文字, which the cover report reads for the preview. Templates are read,
 * stored, given a layout and deleted in dbData through CoverTemplates. The template names are
 * copied into a work table in dbWork, which a bound grid shows in the load panel. The label
 * lblテンプレート名 marks the current template: layout storing and deletion need it, and an empty label
 * sends the layout panel to default positions. After a failed read the store buttons stay off
 * until a read succeeds or the sheet is cleared.
 */
#include "cover/Frm表紙.h"

#include "core/Globals.h"
#include "core/Hint.h"
#include "core/MsgDisp.h"
#include "core/PrintFont.h"
#include "core/UserAction.h"
#include "cover/LayoutBox.h"
#include "platform/report/WinColor.h"
#include "platform/text/Twips.h"
#include "platform/ui/FontDialogPresenter.h"
#include "platform/ui/ReportOutput.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "printing/CoverTemplates.h"
#include "printing/Rpt見積表紙.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kReading = QStringLiteral("読込中です･･･");

const QString kNoTemplate = QStringLiteral(
    "表紙情報が登録されていません。先にそちらを登録するか、作成済みのものを読み込んでください");

// One label per block, in block order; the layout boxes show them after a layout reset.
const QStringList& blockLabels()
{
    static const QStringList labels{QStringLiteral("タイトル1"), QStringLiteral("タイトル2"), QStringLiteral("副題1"),
                                    QStringLiteral("副題2"),     QStringLiteral("自社名1"),   QStringLiteral("自社名2"),
                                    QStringLiteral("自社情報1"), QStringLiteral("自社情報2")};
    return labels;
}

// Returns the list's lines in order, whatever the current index; Entry表紙 turns them into the
// stored font string.
QStringList items(const QComboBox* combo)
{
    QStringList all;
    for (int i = 0; i < combo->count(); ++i)
        all << combo->itemText(i);
    return all;
}

// Refills a font list; its displayed text stays empty until a template sets it.
void fillFontList(QComboBox* combo, const QStringList& lines)
{
    combo->clear();
    combo->addItems(lines);
    combo->setCurrentIndex(-1);
    combo->setEditText({});
}

// Spells a flag as the "True" or "False" that the font records and font lines hold.
QString trueFalse(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

Frm表紙::Frm表紙()
{
    // Must equal windowName(LinkedWindow::Frm表紙) so that WindowLinks::open can find this window
    // and focus a control in it.
    setObjectName(QStringLiteral("Frm表紙"));
    setWindowTitle(QStringLiteral("見積書　表紙"));
    c.build(this);
    connectHandlers();
}

// When the bind fails, the failure is reported and false is returned without clearing. When it
// succeeds, the window starts from a cleared sheet with storing enabled.
bool Frm表紙::Form_Load()
{
    if (const DbResult bound = FormInit(); !bound) {
        MsgDispFailure(QStringLiteral("表紙テンプレートの一覧を読込"), bound);
        return false;
    }
    Clear表紙();
    return true;
}

void Frm表紙::connectHandlers()
{
    QObject::connect(c.cmd読込, &QPushButton::clicked, this, [this] { cmd読込_Click(); });
    QObject::connect(c.cmd登録, &QPushButton::clicked, this, [this] { cmd登録_Click(); });
    // Deleting, storing and storing the layout each run inside one UserAction, so their lock waits
    // share one budget and each failure cause is reported only once.
    QObject::connect(c.cmd削除, &QPushButton::clicked, this, [this] {
        const UserAction action;
        Deleteテンプレート();
    });
    QObject::connect(c.cmdレイアウト, &QPushButton::clicked, this, [this] { cmdレイアウト_Click(); });
    QObject::connect(c.cmdクリア, &QPushButton::clicked, this, [this] { cmdクリア_Click(); });
    QObject::connect(c.cmdプレビュー, &QPushButton::clicked, this, [this] { Prev見積表紙(); });
    QObject::connect(c.cmd閉じる, &QPushButton::clicked, this, [this] { close(); });
    QObject::connect(c.cmd登録実行, &QPushButton::clicked, this, [this] {
        const UserAction action;
        Entry表紙();
    });
    QObject::connect(c.cmd表紙名閉じる, &QPushButton::clicked, this, [this] { cmd表紙名閉じる_Click(); });
    QObject::connect(c.cmdテンプレート選択, &QPushButton::clicked, this, [this] { cmdテンプレート選択_Click(); });
    QObject::connect(c.cmd表紙読込閉じる, &QPushButton::clicked, this, [this] { cmd表紙読込閉じる_Click(); });
    QObject::connect(c.cmdHint, &PictureButton::clicked, this, [this] { cmdHint_Click(); });
    QObject::connect(c.Cmd登録_レイアウト, &QPushButton::clicked, this, [this] {
        const UserAction action;
        Entryレイアウト();
    });
    QObject::connect(c.Cmdクリア_レイアウト, &QPushButton::clicked, this, [this] { Cmdクリア_レイアウト_Click(); });
    QObject::connect(c.Cmd閉じる_レイアウト, &QPushButton::clicked, this, [this] { Cmd閉じる_レイアウト_Click(); });
    // Each block's handlers capture its index k, so one handler method serves every block.
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        QObject::connect(c.cmdFont[k], &QPushButton::clicked, this, [this, k] { cmdFont_Click(k); });
        QObject::connect(c.cmb位置[k], &QComboBox::activated, this, [this, k] { cmb位置_Click(k); });
        c.txtLoc[k]->dropped = [this, k] { txtLoc_Dropped(k); };
        c.txtLoc[k]->focusLost = [this, k] { txtLoc_LostFocus(k); };
    }
}

// A block's field is either a MemoField or a TextField; anything that is not a MemoField is cast
// to TextField unchecked.
QString Frm表紙::blockText(int block) const
{
    if (const auto* memo = dynamic_cast<const MemoField*>(c.txt[block]))
        return memo->text();
    return static_cast<const TextField*>(c.txt[block])->text();
}

void Frm表紙::setBlockText(int block, const QString& text)
{
    if (auto* memo = dynamic_cast<MemoField*>(c.txt[block]))
        memo->setText(text);
    else
        static_cast<TextField*>(c.txt[block])->setText(text);
}

void Frm表紙::focusFirstBlock()
{
    c.txt[0]->setFocus();
}

// 印字top is derived from top through CoverSheet::印字topOf; it has to be rerun after top changes, or
// the preview prints at the old place.
void Frm表紙::recompute印字top()
{
    for (int k = 0; k < CoverSheet::kBlocks; ++k)
        arr表紙文字[k].印字top = CoverSheet::印字topOf(arr表紙文字[k].top);
}

// Resets the layout boxes' fixed left edge and binds the names grid to the work table that
// cmd読込_Click fills.
DbResult Frm表紙::FormInit()
{
    lngLocLeft = CoverSheet::kLocLeft;
    return c.datテンプレート表示->bind(dbWork, QStringLiteral("w表紙テンプレート名"), QStringLiteral("rowseq"));
}

// The save panel's open button, its execute button and the layout store button are switched
// together.
void Frm表紙::setStorable(bool storable)
{
    for (QPushButton* store : {c.cmd登録, c.cmd登録実行, c.Cmd登録_レイアウト})
        store->setEnabled(storable);
}

// Resets every block to ＭＳゴシック at size 14, with no styles, colour 0 and centred, and empties the
// texts, the name field and the current-template label. It ends by resetting the layout to the
// default tops.
void Frm表紙::Clear表紙()
{
    setStorable(true);
    c.lblテンプレート名->clear();
    for (int k = 0; k < CoverSheet::kBlocks; ++k)
        setBlockText(k, {});
    c.txtテンプレート名->clear();
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        表紙文字情報& block = arr表紙文字[k];
        block.文字 = QString();
        block.フォント = QStringLiteral("ＭＳゴシック");
        block.サイズ = QStringLiteral("14");
        block.太字 = block.斜体 = block.下線 = block.取り消し線 = QStringLiteral("False");
        block.カラー値 = 0;
        block.位置 = QStringLiteral("中央");
        fillFontList(c.cmb文字情報[k], CoverSheet::defaultFontLines());
        c.cmb位置[k]->clear();
        c.cmb位置[k]->addItems({QStringLiteral("中央"), QStringLiteral("左"), QStringLiteral("右")});
        c.cmb位置[k]->setEditText(QStringLiteral("中央"));
    }
    Cmdクリア_レイアウト_Click();
}

void Frm表紙::Read表紙(const QString& name)
{
    // An empty name reads nothing and leaves the focus where it is.
    if (name.isEmpty())
        return;
    DbRead<std::optional<CoverTemplateRow>> read;
    {
        const BusyPanel busy(this, kReading);
        read = CoverTemplates::read(dbData, name);
    }
    const auto& [row, result] = read;
    // The blocks on screen are not the template chosen: they are not stored
    // until a template is read or the window cleared.
    setStorable(result.ok);
    if (!result) {
        MsgDispFailure(QStringLiteral("表紙情報 %1 を読込").arg(name), result);
        return;
    }
    // A read that finds no row changes nothing on screen; storing stays enabled because the read
    // succeeded.
    if (row) {
        // Null columns keep what the sheet already holds, so a template that is partly filled
        // merges with the current values.
        if (!row->テンプレート名.isNull())
            c.txtテンプレート名->setText(row->テンプレート名.toString());
        for (int k = 0; k < CoverSheet::kBlocks; ++k) {
            if (!row->texts[k].isNull())
                setBlockText(k, row->texts[k].toString());
        }
        for (int k = 0; k < CoverSheet::kBlocks; ++k) {
            if (row->fonts[k].isNull())
                continue;
            const std::optional<CoverSheet::CoverFont> font = CoverSheet::parseFontString(row->fonts[k].toString());
            // A font string that cannot be parsed leaves that block's list, alignment and record
            // unchanged.
            if (!font)
                continue;
            fillFontList(c.cmb文字情報[k], font->lines);
            // Index 0 shows the first line of the parsed font in the list.
            c.cmb文字情報[k]->setCurrentIndex(0);
            c.cmb位置[k]->setEditText(font->位置);
            CoverSheet::applyFont(arr表紙文字[k], *font);
        }
        for (int k = 0; k < CoverSheet::kBlocks; ++k) {
            if (!row->lefts[k].isNull())
                arr表紙文字[k].left = row->lefts[k].toInt();
            if (!row->tops[k].isNull())
                arr表紙文字[k].top = row->tops[k].toInt();
        }
        // Tops read from the row need 印字top derived again.
        recompute印字top();
        // Setting the label makes this template current for layout, deletion and the save panel.
        c.lblテンプレート名->setText(row->テンプレート名.toString());
    }
    focusFirstBlock();
}

void Frm表紙::Entry表紙()
{
    // The template is stored under the name typed in the save panel, not under the current label.
    const QString name = c.txtテンプレート名->text();
    if (name.isEmpty()) {
        MsgDisp(Msg::その他::メッセージ, QStringLiteral("保存名を指定してください"));
        c.txtテンプレート名->setFocus();
        return;
    }
    // Declining the confirmation returns with the save panel still open.
    if (!MsgDisp(Msg::登録::確認, QStringLiteral(" ") + name))
        return;
    std::array<QString, CoverSheet::kBlocks> texts;
    std::array<QString, CoverSheet::kBlocks> fonts;
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        texts[k] = blockText(k);
        // Each block's font string is built from its list lines plus the alignment combo's text.
        fonts[k] = CoverSheet::fontString(items(c.cmb文字情報[k]), c.cmb位置[k]->currentText());
    }
    DbResult stored;
    {
        const BusyPanel busy(this, QStringLiteral("登録中です････"));
        stored = CoverTemplates::store(dbData, name, texts, fonts);
    }
    if (!stored) {
        // Nothing was stored: the save panel stays open and the current template is unchanged.
        MsgDispFailure(QStringLiteral("表紙情報を登録"), stored);
        return;
    }
    // Only a successful store makes the saved name current and closes the panel.
    c.lblテンプレート名->setText(name);
    c.Cn登録->hide();
    focusFirstBlock();
}

void Frm表紙::Entryレイアウト()
{
    const QString name = c.lblテンプレート名->text();
    if (name.isEmpty()) {
        MsgDisp(Msg::その他::メッセージ, kNoTemplate);
        return;
    }
    if (!MsgDisp(Msg::登録::確認, name + QStringLiteral("のレイアウト")))
        return;
    // Positions come from the records, which drops and the layout reset keep current, in the units
    // twips() takes.
    std::array<qint32, CoverSheet::kBlocks> lefts;
    std::array<qint32, CoverSheet::kBlocks> tops;
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        lefts[k] = arr表紙文字[k].left;
        tops[k] = arr表紙文字[k].top;
    }
    CoverTemplates::LayoutResult stored;
    {
        const BusyPanel busy(this, QStringLiteral("登録中です････"));
        stored = CoverTemplates::storeLayout(dbData, name, lefts, tops);
    }
    // A failed write is reported through MsgDispFailure; a write that found no row is reported as
    // a missing template.
    if (!stored.result)
        MsgDispFailure(QStringLiteral("レイアウトを登録"), stored.result);
    else if (!stored.found)
        // The template was removed meanwhile (a data wipe): the layout has nowhere to go.
        MsgDisp(Msg::その他::メッセージ, kNoTemplate);
}

void Frm表紙::Deleteテンプレート()
{
    const QString name = c.lblテンプレート名->text();
    if (name.isEmpty()) {
        MsgDisp(Msg::その他::メッセージ, QStringLiteral("データが指定されていません"));
        return;
    }
    // Declining the deletion only moves the focus back.
    if (MsgDisp(Msg::削除::伝票確認2, name)) {
        DbResult removed;
        {
            const BusyPanel busy(this, QStringLiteral("削除中です････"));
            removed = CoverTemplates::remove(dbData, name);
        }
        // A successful delete clears the sheet, so no template stays current.
        if (!removed)
            MsgDispFailure(QStringLiteral("表紙情報を削除"), removed);
        else
            Clear表紙();
    }
    focusFirstBlock();
}

void Frm表紙::Prev見積表紙()
{
    // The report reads arr表紙文字, so the field texts are copied in first; fonts and positions are
    // already kept there.
    for (int k = 0; k < CoverSheet::kBlocks; ++k)
        arr表紙文字[k].文字 = blockText(k);
    ReportOutput::preview(Rpt見積表紙().run());
}

void Frm表紙::cmd読込_Click()
{
    DbResult listed;
    {
        const BusyPanel busy(this, kReading);
        listed = CoverTemplates::copyNames(dbWork);
    }
    // The grid is refreshed even after a failed copy, so it shows whatever the table now holds.
    ignoreResult(c.datテンプレート表示->refresh());
    if (!listed) {
        MsgDispFailure(QStringLiteral("表紙テンプレートの一覧を読込"), listed);
        return;
    }
    // The load panel opens only when the list was read.
    c.Cn読込->show();
    c.Grid印プレート名->setFocus();
}

void Frm表紙::cmd登録_Click()
{
    c.Cn登録->show();
    // The save panel starts from the current template's name, which is empty when there is none.
    c.txtテンプレート名->setText(c.lblテンプレート名->text());
    c.txtテンプレート名->setFocus();
}

void Frm表紙::cmdクリア_Click()
{
    Clear表紙();
    focusFirstBlock();
}

void Frm表紙::cmd表紙名閉じる_Click()
{
    c.Cn登録->hide();
    focusFirstBlock();
}

void Frm表紙::cmdテンプレート選択_Click()
{
    // Column 1 of the current row holds the name; a null value reads nothing, but the panel still
    // closes.
    const QVariant name = c.Grid印プレート名->value(c.Grid印プレート名->currentRow(), 1);
    if (!name.isNull())
        Read表紙(name.toString());
    c.Cn読込->hide();
    focusFirstBlock();
}

void Frm表紙::cmd表紙読込閉じる_Click()
{
    c.Cn読込->hide();
    focusFirstBlock();
}

void Frm表紙::cmb位置_Click(int block)
{
    // Only the record changes here; storing takes the alignment from the combo's text.
    arr表紙文字[block].位置 = c.cmb位置[block]->currentText();
}

void Frm表紙::cmdHint_Click()
{
    ShowHint(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint"), windowTitle());
}

void Frm表紙::cmdレイアウト_Click()
{
    // Without a current template the layout starts from the default tops; with one, the boxes move
    // to the tops the records hold.
    if (c.lblテンプレート名->text().isEmpty()) {
        Cmdクリア_レイアウト_Click();
    } else {
        for (int k = 0; k < CoverSheet::kBlocks; ++k)
            c.txtLoc[k]->move(twips(lngLocLeft), twips(arr表紙文字[k].top));
        recompute印字top();
    }
    // The panel's place is given in the same twips units as the block positions.
    c.Cn表紙レイアウト->move(twips(2040), twips(60));
    c.Cn表紙レイアウト->show();
}

void Frm表紙::Cmdクリア_レイアウト_Click()
{
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        // Each box goes back to the fixed left edge at its block's default top and shows the
        // block's label.
        c.txtLoc[k]->move(twips(lngLocLeft), twips(CoverSheet::kDefaultTops[k]));
        c.txtLoc[k]->setText(blockLabels().at(k));
    }
    for (int k = 0; k < CoverSheet::kBlocks; ++k)
        arr表紙文字[k].top = CoverSheet::kDefaultTops[k];
    // Every block's left is set to the fixed edge, so stored layouts always carry that same left.
    for (int k = 0; k < CoverSheet::kBlocks; ++k)
        arr表紙文字[k].left = lngLocLeft;
    recompute印字top();
}

void Frm表紙::Cmd閉じる_レイアウト_Click()
{
    recompute印字top();
    c.Cn表紙レイアウト->hide();
    focusFirstBlock();
}

void Frm表紙::txtLoc_Dropped(int block)
{
    LayoutBox* box = c.txtLoc[block];
    // A dropped box snaps back to the fixed left edge and keeps only its vertical place.
    box->move(twips(lngLocLeft), box->y());
    // Pixels times 15 gives top: a box at y 40 gives 600.
    arr表紙文字[block].top = box->y() * 15;
}

void Frm表紙::txtLoc_LostFocus(int block)
{
    // Only this block is updated here; the others are recomputed when the panel closes.
    arr表紙文字[block].印字top = CoverSheet::印字topOf(arr表紙文字[block].top);
}

void Frm表紙::cmdFont_Click(int block)
{
    表紙文字情報& record = arr表紙文字[block];
    FontRequest request;
    request.owner = this;
    // The block's font as the page prints it; a value that cannot be read
    // leaves the dialog's default for it.
    const PrintFont print = ReadPrintFont(CoverSheet::fontInfoOf(record));
    // A value that cannot be read falls back to an empty name, size 0, off or an invalid colour.
    request.preset.name = print.family.value_or(QString());
    request.preset.pointSize = print.points.value_or(0);
    request.preset.bold = print.bold.value_or(false);
    request.preset.italic = print.italic.value_or(false);
    request.preset.underline = print.underline.value_or(false);
    request.preset.strikethrough = print.strikeOut.value_or(false);
    request.preset.color = print.color.value_or(QColor());
    // The faces of every block go into the request.
    for (const 表紙文字情報& other : arr表紙文字)
        request.faces << other.フォント.toString();
    // A cancelled dialog, or a font left as it was, changes nothing.
    const std::optional<FontChoice> chosen = fontDialogPresenter().chooseFont(request);
    if (!chosen || *chosen == request.preset)
        return;
    // The chosen colour is kept as a Windows colour number in text, the form the font lines and
    // the records use.
    const QString colour = QString::number(WinColor::fromColor(chosen->color));
    // The list is rebuilt in the font-line order and left with no line shown, as fillFontList
    // always leaves it; storing reads its lines all the same.
    fillFontList(c.cmb文字情報[block], {QStringLiteral("フォント ") + chosen->name,
                                       QStringLiteral("サイズ ") + QString::number(chosen->pointSize),
                                       QStringLiteral("太字 ") + trueFalse(chosen->bold),
                                       QStringLiteral("斜体 ") + trueFalse(chosen->italic),
                                       QStringLiteral("下線 ") + trueFalse(chosen->underline),
                                       QStringLiteral("取り消し線 ") + trueFalse(chosen->strikethrough),
                                       QStringLiteral("カラー ") + colour});
    record.フォント = chosen->name;
    record.サイズ = chosen->pointSize;
    record.太字 = trueFalse(chosen->bold);
    record.斜体 = trueFalse(chosen->italic);
    record.下線 = trueFalse(chosen->underline);
    record.取り消し線 = trueFalse(chosen->strikethrough);
    record.カラー値 = colour;
}
