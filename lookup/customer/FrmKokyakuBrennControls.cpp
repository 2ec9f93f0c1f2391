/*
 * Builds the customer dialog's widgets: four framed filter boxes in two rows beside 検索 and クリア,
 * the result grid, fifty kana keys and the 選択 and 閉じる column, then hands them to
 * layOutSearchDialog, which returns the searching frame.
 */
#include "lookup/customer/FrmKokyakuBrenn.h"

#include "platform/widgets/DialogButton.h"
#include "platform/widgets/SearchDialogParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The captions of the kana keys are their search keys, five to a column; the
// い and え of the や column search as those of the あ column.
QString kanaKeyCaption(int index)
{
    static const QString keys = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの"
                                               "はひふへほまみむめもやいゆえよらりるれろわゐゑを　");
    // The string holds exactly fifty characters, one per key, so index runs from 0 to 49; index 46
    // gives ゐ and 49 the full-width blank, the two keys byKana turns into every customer with a
    // reading.
    return QString(keys.at(index));
}

// A filter box with its label in a frame of its own.
QLineEdit* filterBox(QWidget* parent, QLayout* row, const QString& frameName, const QString& labelName,
                     const QString& caption, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(frameName);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(caption, frame);
    label->setObjectName(labelName);
    auto* box = new QLineEdit(frame);
    box->setObjectName(name);
    layout->addWidget(label);
    // Stretch factor 1 gives the box the width the label does not need.
    layout->addWidget(box, 1);
    // The frame, not the box, goes into the row, so label and box move together.
    row->addWidget(frame);
    return box;
}

} // namespace

void FrmKokyakuBrenn::build()
{
    auto* filters = new QGridLayout;
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    txt電話番号 = filterBox(this, first, QStringLiteral("Frame3D3"), QStringLiteral("Label2"),
                          QStringLiteral("電話番号"), QStringLiteral("txt電話番号"));
    txtかな = filterBox(this, first, QStringLiteral("Frame3D1"), QStringLiteral("Label3"),
                       QStringLiteral("ふりがな"), QStringLiteral("txtかな"));
    txt顧客名 = filterBox(this, second, QStringLiteral("Container3D4"), QStringLiteral("Label4"),
                        QStringLiteral("顧客名"), QStringLiteral("txt顧客名"));
    txt住所1 = filterBox(this, second, QStringLiteral("Container3D5"), QStringLiteral("Label5"),
                       QStringLiteral("住 　所"), QStringLiteral("txt住所1"));
    cmd検索 = dialogButton(this, QStringLiteral("cmd検索"), QStringLiteral("検索"));
    cmdクリア = dialogButton(this, QStringLiteral("cmdクリア"), QStringLiteral("クリア"));
    // The two filter rows fill column 0 and the 検索 and クリア buttons sit beside them in column 1.
    filters->addLayout(first, 0, 0);
    filters->addLayout(second, 1, 0);
    filters->addWidget(cmd検索, 0, 1);
    filters->addWidget(cmdクリア, 1, 1);

    Grid参照 = makeSearchGrid(this, QStringLiteral("Grid参照"), &m_model);
    Grid参照->setColumnWidth(CustomerGridModel::Name, 240);
    Grid参照->horizontalHeader()->setStretchLastSection(true);

    // Each key searches by its own caption, read back from the button when it is clicked.
    QGridLayout* kana = makeKanaKeys(this, cmd50, kanaKeyCaption, [this](int i) { ReadSansyo(cmd50[i]->text()); });

    cmd選択 = dialogButton(this, QStringLiteral("cmd選択"), QStringLiteral("選択"));
    cmd閉じる = dialogButton(this, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"));
    auto* commands = new QVBoxLayout;
    commands->addStretch();
    commands->addWidget(cmd選択);
    commands->addWidget(cmd閉じる);

    Msg検索中 = layOutSearchDialog(this, filters, Grid参照, kana, commands);

    // The chain covers only the four filter boxes, left to right and top to bottom.
    setTabOrder(txt電話番号, txtかな);
    setTabOrder(txtかな, txt顧客名);
    setTabOrder(txt顧客名, txt住所1);
}
