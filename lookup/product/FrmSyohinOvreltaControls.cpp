/*
 * Builds the product dialog's widgets: the editable 品種 and 規格 filters with the mode, マーク and count
 * controls, the product grid, fifty kana keys, and four fixed-width command buttons under a line
 * of key names aligned to them, all placed by layOutSearchDialog.
 */
#include "lookup/product/FrmSyohinOvrelta.h"

#include "platform/widgets/DialogButton.h"
#include "platform/widgets/SearchDialogParts.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The captions of the kana keys are their search keys: the rows あ to わ, a
// full-width blank, and an empty key for products without a reading.
QString kanaKeyCaption(int index)
{
    static const QString keys = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの"
                                               "はひふへほまみむめもやゐゆゑよらりるれろわをん");
    if (index < keys.size())
        return keys.at(index);
    // The string holds 48 keys, so index 48 gives the full-width blank and index 49 the empty key.
    return index == 48 ? QStringLiteral("　") : QString();
}

QComboBox* filterCombo(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // The typed text is the filter as it stands: no completion, nothing added to the list.
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(160);
    return c;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

constexpr int kCommandWidth = 80;
constexpr int kCommandSpacing = 6;

// The key names over the four command buttons. The caption spaces them for
// buttons of another width; its blanks are widened so that F5 and ESC stand
// over the centres of the first and the last button.
QLabel* keyHints(QWidget* parent)
{
    const QString caption = QStringLiteral(" F5       F9       F10     ESC");
    QLabel* hints = label(parent, QStringLiteral("Label8"), caption);
    QFont font = hints->font();
    const auto centre = [&](qreal wordSpacing, const QString& key) {
        font.setWordSpacing(wordSpacing);
        const QFontMetricsF metrics(font);
        // centre() gives the x of a key's middle within the caption: the width of the text before
        // it plus half the key's own width, at the word spacing given.
        return metrics.horizontalAdvance(caption.left(caption.indexOf(key))) + metrics.horizontalAdvance(key) / 2;
    };
    const qreal natural = centre(0, QStringLiteral("ESC")) - centre(0, QStringLiteral("F5"));
    // perPixel is how far the F5-to-ESC distance grows for one pixel of word spacing.
    const qreal perPixel = centre(1, QStringLiteral("ESC")) - centre(1, QStringLiteral("F5")) - natural;
    const qreal span = 3.0 * (kCommandWidth + kCommandSpacing);
    // span is the distance between the centres of the first and fourth buttons, 3 × (80 + 6) =
    // 258; a natural distance of 150 and a perPixel of 12 give extra = 9, and a font that ignores
    // word spacing gives perPixel 0 and no widening.
    const qreal extra = perPixel > 0 ? std::max(0.0, (span - natural) / perPixel) : 0.0;
    const qreal first = centre(extra, QStringLiteral("F5"));
    // The last centre() call left font at the chosen spacing, so it is set only now.
    hints->setFont(font);
    // The margin moves F5's centre onto the first button's centre at 40; a caption already past it
    // gets no negative margin.
    hints->setContentsMargins(std::max(0, qRound(kCommandWidth / 2.0 - first)), 0, 0, 0);
    return hints;
}

} // namespace

void FrmSyohinOvrelta::build()
{
    cmb品種 = filterCombo(this, QStringLiteral("cmb品種"));
    cmb規格 = filterCombo(this, QStringLiteral("cmb規格"));
    cmd選択モード = dialogButton(this, QStringLiteral("cmd選択モード"), modeCaption(true));
    cmdマーク = dialogButton(this, QStringLiteral("cmdマーク"), QStringLiteral("マーク"));
    num商品数 = new QLineEdit(this);
    num商品数->setObjectName(QStringLiteral("num商品数"));
    num商品数->setReadOnly(true);
    // The count is for reading only and is skipped by Tab.
    num商品数->setFocusPolicy(Qt::NoFocus);
    num商品数->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    num商品数->setMaximumWidth(90);

    auto* filters = new QHBoxLayout;
    filters->addWidget(label(this, QStringLiteral("Label2"), QStringLiteral("品  種")));
    filters->addWidget(cmb品種);
    filters->addWidget(label(this, QStringLiteral("Label3"), QStringLiteral("規　格")));
    filters->addWidget(cmb規格);
    filters->addStretch();
    filters->addWidget(cmd選択モード);
    filters->addWidget(cmdマーク);
    filters->addWidget(num商品数);

    Grid商品 = makeSearchGrid(this, QStringLiteral("Grid商品"), &m_model);
    // One width per grid column in column order; the loop reads one entry for each of
    // ProductGridModel::ColumnCount columns.
    const int widths[] = {56, 220, 110, 110, 56, 100, 56, 160};
    for (int column = 0; column < ProductGridModel::ColumnCount; ++column)
        Grid商品->setColumnWidth(column, widths[column]);

    QGridLayout* kana = makeKanaKeys(this, cmd50, kanaKeyCaption, [this](int i) { cmd50_Click(i); });

    cmd商品検索 = dialogButton(this, QStringLiteral("cmd商品検索"), QStringLiteral("検索"));
    cmdクリア = dialogButton(this, QStringLiteral("cmdクリア"), QStringLiteral("クリア"));
    cmd選択 = dialogButton(this, QStringLiteral("cmd選択"), QStringLiteral("選択"));
    cmd閉じる = dialogButton(this, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"));
    auto* commandButtons = new QHBoxLayout;
    commandButtons->setSpacing(kCommandSpacing);
    for (QPushButton* b : {cmd商品検索, cmdクリア, cmd選択, cmd閉じる}) {
        // The fixed width and the spacing are the same constants keyHints uses to place its key
        // names.
        b->setFixedWidth(kCommandWidth);
        commandButtons->addWidget(b);
    }
    auto* commands = new QVBoxLayout;
    commands->setSpacing(2);
    commands->addStretch();
    commands->addWidget(keyHints(this));
    commands->addLayout(commandButtons);

    Msg検索中 = layOutSearchDialog(this, filters, Grid商品, kana, commands);
}
