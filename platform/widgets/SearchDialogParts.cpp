/*
 * Builds the shared pieces of a search dialog. These are a read-only grid that selects whole rows,
 * a grid layout of kana keys that each report their index, and the vertical frame stacking
 * filters, grid and a bottom row. The frame also makes a hidden searching panel, which
 * SearchingShown shows for the lifetime of a scope.
 */
#include "platform/widgets/SearchDialogParts.h"

#include "platform/widgets/DialogButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QTableView* makeSearchGrid(QWidget* dialog, const QString& name, QAbstractItemModel* model)
{
    auto* grid = new QTableView(dialog);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(22);
    return grid;
}

QGridLayout* makeKanaKeys(QWidget* dialog, std::span<QPushButton*> keys, const std::function<QString(int)>& caption,
                          const std::function<void(int)>& clicked)
{
    auto* kana = new QGridLayout;
    kana->setSpacing(2);
    const int count = int(keys.size());
    // The column count is the key count over five, rounded up: 46 keys give 10 columns, the
    // leftmost holding one key.
    const int columns = (count + 4) / 5;
    for (int i = 0; i < count; ++i) {
        // Each slot of the span is overwritten with a new button named cmd50_i and captioned by
        // caption(i).
        keys[size_t(i)] = dialogButton(dialog, QStringLiteral("cmd50_%1").arg(i), caption(i));
        keys[size_t(i)]->setFixedSize(30, 26);
        // Key i goes to row i%5 and column columns-1-i/5. With 10 columns, keys 0 to 4 fill column
        // 9, and key 7 lands in row 2, column 8.
        kana->addWidget(keys[size_t(i)], i % 5, columns - 1 - i / 5);
        // The lambda keeps its own copy of clicked and of i, so the function passed in need not
        // outlive this call.
        QObject::connect(keys[size_t(i)], &QPushButton::clicked, dialog, [clicked, i] { clicked(i); });
    }
    return kana;
}

QFrame* layOutSearchDialog(QWidget* dialog, QLayout* filters, QWidget* grid, QLayout* kana, QLayout* commands)
{
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(kana);
    bottom->addStretch();
    bottom->addLayout(commands);

    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(filters);
    // Stretch factor 1 gives the grid all the spare height.
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    auto* panel = new QFrame(dialog);
    panel->setObjectName(QStringLiteral("Msg検索中"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(panel);
    auto* label = new QLabel(QStringLiteral("検索中です･･･"), panel);
    label->setObjectName(QStringLiteral("Label1"));
    row->addWidget(label);
    // Made hidden; only SearchingShown shows it.
    panel->hide();
    return panel;
}

SearchingShown::SearchingShown(QFrame* panel, const QWidget* over) : m_panel(panel)
{
    // Sized first, so that rect() is the panel's final size when it is centred.
    m_panel->adjustSize();
    m_panel->move(over->geometry().center() - m_panel->rect().center());
    m_panel->raise();
    m_panel->show();
    // repaint draws at once rather than waiting for the event loop, so the panel shows even if the
    // search that follows keeps the loop busy.
    m_panel->repaint();
}

SearchingShown::~SearchingShown()
{
    // Hidden on every way out of the scope, an exception included.
    m_panel->hide();
}
