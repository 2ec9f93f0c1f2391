#include "lookup/product/FrmSyohinOvrelta.h"

#include "lookup/product/ModSyohinOvrelta.h"
#include "lookup/product/ProductQuery.h"
#include "platform/widgets/DialogButton.h"
#include "platform/widgets/SearchingPanel.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kSingleCaption = QStringLiteral("単選択");
const QString kMultipleCaption = QStringLiteral("複　数");

// The captions of the kana keys are their search keys: the rows あ to わ, a
// full-width blank, and an empty key for products without a reading.
QString kanaKeyCaption(int index)
{
    static const QString keys = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの"
                                               "はひふへほまみむめもやゐゆゑよらりるれろわをん");
    if (index < keys.size())
        return keys.at(index);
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
        return metrics.horizontalAdvance(caption.left(caption.indexOf(key))) + metrics.horizontalAdvance(key) / 2;
    };
    const qreal natural = centre(0, QStringLiteral("ESC")) - centre(0, QStringLiteral("F5"));
    const qreal perPixel = centre(1, QStringLiteral("ESC")) - centre(1, QStringLiteral("F5")) - natural;
    const qreal span = 3.0 * (kCommandWidth + kCommandSpacing);
    const qreal extra = perPixel > 0 ? std::max(0.0, (span - natural) / perPixel) : 0.0;
    const qreal first = centre(extra, QStringLiteral("F5"));
    hints->setFont(font);
    hints->setContentsMargins(std::max(0, qRound(kCommandWidth / 2.0 - first)), 0, 0, 0);
    return hints;
}

} // namespace

FrmSyohinOvrelta::FrmSyohinOvrelta(ModSyohinOvrelta& mod) : m_mod(mod)
{
    setObjectName(QStringLiteral("FrmSyohinOvrelta"));
    setWindowTitle(QStringLiteral("商品検索"));

    cmb品種 = filterCombo(this, QStringLiteral("cmb品種"));
    cmb規格 = filterCombo(this, QStringLiteral("cmb規格"));
    cmd選択モード = dialogButton(this, QStringLiteral("cmd選択モード"), kSingleCaption);
    cmdマーク = dialogButton(this, QStringLiteral("cmdマーク"), QStringLiteral("マーク"));
    num商品数 = new QLineEdit(this);
    num商品数->setObjectName(QStringLiteral("num商品数"));
    num商品数->setReadOnly(true);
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

    Grid商品 = new QTableView(this);
    Grid商品->setObjectName(QStringLiteral("Grid商品"));
    Grid商品->setModel(&m_model);
    Grid商品->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid商品->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid商品->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid商品->verticalHeader()->setDefaultSectionSize(22);
    const int widths[] = {56, 220, 110, 110, 56, 100, 56, 160};
    for (int column = 0; column < ProductGridModel::ColumnCount; ++column)
        Grid商品->setColumnWidth(column, widths[column]);

    auto* kana = new QGridLayout;
    kana->setSpacing(2);
    for (int i = 0; i < kKanaKeys; ++i) {
        cmd50[i] = dialogButton(this, QStringLiteral("cmd50_%1").arg(i), kanaKeyCaption(i));
        cmd50[i]->setFixedSize(30, 26);
        // Laid out as the kana table is read: the あ column on the right.
        kana->addWidget(cmd50[i], i % 5, 9 - i / 5);
        connect(cmd50[i], &QPushButton::clicked, this, [this, i] { cmd50_Click(i); });
    }

    cmd商品検索 = dialogButton(this, QStringLiteral("cmd商品検索"), QStringLiteral("検索"));
    cmdクリア = dialogButton(this, QStringLiteral("cmdクリア"), QStringLiteral("クリア"));
    cmd選択 = dialogButton(this, QStringLiteral("cmd選択"), QStringLiteral("選択"));
    cmd閉じる = dialogButton(this, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"));
    auto* commandButtons = new QHBoxLayout;
    commandButtons->setSpacing(kCommandSpacing);
    for (QPushButton* b : {cmd商品検索, cmdクリア, cmd選択, cmd閉じる}) {
        b->setFixedWidth(kCommandWidth);
        commandButtons->addWidget(b);
    }
    auto* commands = new QVBoxLayout;
    commands->setSpacing(2);
    commands->addStretch();
    commands->addWidget(keyHints(this));
    commands->addLayout(commandButtons);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(kana);
    bottom->addStretch();
    bottom->addLayout(commands);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(Grid商品, 1);
    layout->addLayout(bottom);

    Msg検索中 = makeSearchingPanel(this, QStringLiteral("Msg検索中"), QStringLiteral("Label1"),
                                  QStringLiteral("検索中です･･･"));

    connect(cmd商品検索, &QPushButton::clicked, this, [this] { cmd商品検索_Click(); });
    connect(cmdクリア, &QPushButton::clicked, this, [this] { cmdクリア_Click(); });
    connect(cmd選択, &QPushButton::clicked, this, [this] { cmd選択_Click(); });
    connect(cmd閉じる, &QPushButton::clicked, this, [this] { cmd閉じる_Click(); });
    connect(cmdマーク, &QPushButton::clicked, this, [this] { cmdマーク_Click(); });
    connect(cmd選択モード, &QPushButton::clicked, this, [this] { cmd選択モード_Click(); });
    connect(Grid商品, &QTableView::doubleClicked, this, [this] { Grid商品_DblClick(); });

    // The keys act whichever control has the focus; Esc closes as any QDialog does.
    const std::pair<Qt::Key, void (FrmSyohinOvrelta::*)()> keys[] = {
        {Qt::Key_F5, &FrmSyohinOvrelta::cmd商品検索_Click},
        {Qt::Key_F9, &FrmSyohinOvrelta::cmdクリア_Click},
        {Qt::Key_F10, &FrmSyohinOvrelta::cmd選択_Click}};
    for (const auto& [key, handler] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, handler);

    resize(940, 640);
}

DbResult FrmSyohinOvrelta::Form_Load()
{
    FormInit();
    const DbResult opened = m_mod.openData();
    if (!opened)
        return opened;
    Clear商品検索();
    ReadComb();
    return {};
}

void FrmSyohinOvrelta::FormInit()
{
    num商品数->clear();
    cmd選択モード->setText(isTrue(m_mod.g単数選択) ? kSingleCaption : kMultipleCaption);
    m_model.setDecimalMode(isTrue(m_mod.g小数モード));
}

void FrmSyohinOvrelta::Clear商品検索()
{
    InitGrid();
    m_mod.gMarkCnt = 0;
    m_mod.gCodes = QString();
    m_mod.g品名リスト.clear();
    cmb規格->setEditText(QString());
    cmb品種->setEditText(QString());
}

void FrmSyohinOvrelta::InitGrid()
{
    fillGrid({});
    num商品数->clear();
}

void FrmSyohinOvrelta::ReadComb()
{
    const ProductQuery query(m_mod.gSyohinDB());
    for (const auto& [combo, kind] : {std::pair{cmb品種, QStringLiteral("品種")},
                                      std::pair{cmb規格, QStringLiteral("規格")}}) {
        // Refilling the list must not change the filter the user sees.
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(query.codeList(kind));
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

void FrmSyohinOvrelta::ReadData商品参照()
{
    InitGrid();
    fillGrid(ProductQuery(m_mod.gSyohinDB()).byFilters(cmb品種->currentText(), cmb規格->currentText()));
}

void FrmSyohinOvrelta::ReadSansyo(const QString& key)
{
    const SearchingShown searching(Msg検索中, Grid商品);
    InitGrid();
    fillGrid(ProductQuery(m_mod.gSyohinDB()).byKana(key, cmb品種->currentText(), cmb規格->currentText()));
}

void FrmSyohinOvrelta::fillGrid(const ProductRows& found)
{
    m_model.setRows(found.rows);
    num商品数->setText(QString::number(found.rows.size()));
    Grid商品->setCurrentIndex(m_model.index(0, ProductGridModel::Name));
}

int FrmSyohinOvrelta::currentRow() const
{
    const QModelIndex current = Grid商品->currentIndex();
    return current.isValid() ? current.row() : m_model.rowCount() - 1;
}

void FrmSyohinOvrelta::pickCurrentRow()
{
    const ProductRow& row = m_model.product(currentRow());
    // A Null price or flag gives 0 and false, never an earlier pick's value.
    m_mod.g選択商品 = {row.名称, row.品種, row.規格, row.単位, row.単価.value_or(Money()),
                      row.非課税.value_or(false), row.ふりがな};
}

void FrmSyohinOvrelta::Get商品チェックマーク()
{
    QString codes = m_mod.gCodes.toString();
    int count = m_mod.gMarkCnt.toInt();
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (!m_model.isTicked(row))
            continue;
        const QString name = m_model.product(row).名称.toString();
        codes += QLatin1Char(',') + name;
        m_mod.g品名リスト << name;
        ++count;
    }
    m_mod.gCodes = codes;
    m_mod.gMarkCnt = count;
    num商品数->setText(QString::number(count));
}

void FrmSyohinOvrelta::cmd商品検索_Click()
{
    ReadData商品参照();
    Grid商品->setFocus();
}

void FrmSyohinOvrelta::cmdクリア_Click()
{
    Clear商品検索();
}

void FrmSyohinOvrelta::cmd選択_Click()
{
    if (isTrue(m_mod.g単数選択)) {
        pickCurrentRow();
    } else {
        // 選択 hands back the rows ticked now; what マーク collected is dropped.
        QString codes;
        QStringList names;
        for (int row = 0; row < m_model.rowCount(); ++row) {
            if (!m_model.isTicked(row))
                continue;
            const QString name = m_model.product(row).名称.toString();
            codes += name + QLatin1Char(',');
            names << name;
        }
        m_mod.gCodes = codes;
        m_mod.gMarkCnt = int(names.size());
        m_mod.g品名リスト = names;
    }
    accept();
}

void FrmSyohinOvrelta::cmd閉じる_Click()
{
    reject();
}

void FrmSyohinOvrelta::cmdマーク_Click()
{
    Get商品チェックマーク();
}

void FrmSyohinOvrelta::cmd選択モード_Click()
{
    const bool toSingle = cmd選択モード->text() == kMultipleCaption;
    cmd選択モード->setText(toSingle ? kSingleCaption : kMultipleCaption);
    m_mod.g単数選択 = toSingle;
}

void FrmSyohinOvrelta::cmd50_Click(int index)
{
    ReadSansyo(cmd50[index]->text());
}

void FrmSyohinOvrelta::Grid商品_DblClick()
{
    if (isTrue(m_mod.g単数選択)) {
        pickCurrentRow();
        accept();
        return;
    }
    m_model.toggleTick(currentRow());
}
