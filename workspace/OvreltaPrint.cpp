/*
 * Shows the print-choice panel, runs a preview or a print through the free ExecPrn, and gathers
 * the header and totals into a PrnData. cmd印刷 ticks the date option, fills the paper list and
 * preselects the configured paper before showing the panel. Preview and print both commit the
 * sheet's pending row, then read the lines from the work database; the panel is hidden after
 * either call, whether or not a page was produced. The paper combo accepts no Delete and no
 * character keys.
 */
#include "workspace/OvreltaPrint.h"

#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "platform/text/JapaneseDate.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "printing/Read見積明細.h"
#include "workspace/ExecPrn.h"
#include "workspace/OvreltaParts.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// An amount as the page should have it: empty when the field shows nothing,
// which its display format also does for some values ("#,###" shows no 0).
std::optional<Money> shownAmount(const NumberEdit* field)
{
    // For example, 0 under "#,###" formats as empty and becomes nullopt, while 1200 formats as
    // "1,200" and is kept.
    const std::optional<Money> value = field->value();
    if (!value || value->format(field->displayFormat()).isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

OvreltaPrint::OvreltaPrint(OvreltaParts& window) : w(window)
{
    QObject::connect(w.cmd印刷, &QPushButton::clicked, &w.widget(), [this] { cmd印刷_Click(); });
    QObject::connect(w.cmdプレビュー, &QPushButton::clicked, &w.widget(), [this] { cmdプレビュー_Click(); });
    QObject::connect(w.cmd印刷実行, &QPushButton::clicked, &w.widget(), [this] { cmd印刷実行_Click(); });
    QObject::connect(w.cmd選択閉じる, &QPushButton::clicked, &w.widget(), [this] { cmd選択閉じる_Click(); });
    // Both handlers see the same key in order: KeyDown turns Delete into 0 first, and KeyPress
    // then leaves a 0 as it is.
    QObject::connect(w.cmb用紙選択, &ChoiceCombo::keyDown, &w.widget(),
                     [this](int* key, Qt::KeyboardModifiers modifiers) {
                         cmb用紙選択_KeyDown(key, modifiers);
                         cmb用紙選択_KeyPress(key, modifiers);
                     });
}

void OvreltaPrint::cmd印刷_Click()
{
    w.chk日付印刷->setChecked(true);
    w.cmb用紙選択->setItems(paperNames());
    w.cmb用紙選択->setText(liveSettings().cfg印刷用紙);
    w.Cn印刷選択->show();
    w.Cn印刷選択->raise();
}

void OvreltaPrint::cmdプレビュー_Click()
{
    ExecPrn(true, w.chk日付印刷->isChecked());
    w.Cn印刷選択->hide();
}

void OvreltaPrint::cmd印刷実行_Click()
{
    ExecPrn(false, w.chk日付印刷->isChecked());
    w.Cn印刷選択->hide();
}

void OvreltaPrint::cmd選択閉じる_Click()
{
    w.Cn印刷選択->hide();
    w.Grid明細->setFocus();
}

void OvreltaPrint::cmb用紙選択_KeyDown(int* key, Qt::KeyboardModifiers)
{
    // A key set to 0 is also passed over by cmb用紙選択_KeyPress.
    if (*key == Qt::Key_Delete)
        *key = 0;
}

void OvreltaPrint::cmb用紙選択_KeyPress(int* key, Qt::KeyboardModifiers)
{
    // Keys below Key_Escape are the character keys; typing one would pick the
    // item it starts.
    if (*key != 0 && *key < Qt::Key_Escape)
        *key = 0;
}

void OvreltaPrint::ExecPrn(bool preview, bool printDate)
{
    // A line still being typed belongs on the page; a row that cannot be
    // written stays pending, and the page would not show it.
    if (!w.Grid明細->commitRow())
        return;
    // No lines read means nothing is previewed or printed.
    const std::optional<QVector<QuotationLine>> lines = Read見積明細(dbWork);
    if (!lines)
        return;
    ::ExecPrn(preview, printDate, SetPrnData見積書A4L(), *lines);
}

PrnData OvreltaPrint::SetPrnData見積書A4L() const
{
    PrnData data;
    data.伝票番号 = w.txtNo->text();
    // A field with no date leaves 日付 unset; a date is written in the field's own display format.
    if (const std::optional<QDate> date = w.dt日付->date())
        data.日付 = JapaneseDate::format(*date, w.dt日付->format());
    data.顧客名 = w.cmb顧客名->text();
    data.顧客情報 = w.txt顧客情報->text();
    // The company name and information come from the live settings, not from the labels on the
    // window.
    data.自社名 = liveSettings().cfg自社名;
    data.自社情報 = liveSettings().cfg自社情報;
    data.調整額 = shownAmount(w.num調整額);
    data.税抜計 = shownAmount(w.num税抜計);
    data.消費税 = shownAmount(w.num消費税);
    data.合計 = shownAmount(w.num合計);
    data.見積金額 = shownAmount(w.num見積金額);
    data.件名 = w.txt件名->text();
    data.有効期限 = w.cmb有効期限->text();
    data.支払条件 = w.cmb支払条件->text();
    data.受渡場所 = w.cmb受渡場所->text();
    data.納期 = w.cmb納期->text();
    data.メモ = w.txtメモ->text();
    data.敬称 = w.cmb敬称->text();
    // Seal boxes 0 to 3 go to 印鑑1 to 印鑑4 in order.
    data.印鑑1 = w.txt印鑑[0]->text();
    data.印鑑2 = w.txt印鑑[1]->text();
    data.印鑑3 = w.txt印鑑[2]->text();
    data.印鑑4 = w.txt印鑑[3]->text();
    return data;
}
