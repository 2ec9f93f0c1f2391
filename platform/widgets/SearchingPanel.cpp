/*
 * Makes a hidden raised panel holding one named label, and uses it as the searching panel of the
 * search dialog frame. That frame stacks the filters, the grid with all the spare height, and then
 * the kana keys and commands held apart by a stretch. SearchingShown shows the panel centred over
 * a widget while it lives.
 */
#include "platform/widgets/SearchingPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QFrame* makeSearchingPanel(QWidget* parent, const QString& name, const QString& labelName, const QString& text)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(panel);
    auto* label = new QLabel(text, panel);
    label->setObjectName(labelName);
    layout->addWidget(label);
    // Made hidden; only SearchingShown shows it.
    panel->hide();
    return panel;
}

QFrame* layOutSearchDialog(QWidget* dialog, QLayout* filters, QWidget* grid, QLayout* kana, QLayout* commands)
{
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(kana);
    bottom->addStretch();
    bottom->addLayout(commands);

    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    // The panel and its label take the names Msg検索中 and Label1, so they can be found by name.
    return makeSearchingPanel(dialog, QStringLiteral("Msg検索中"), QStringLiteral("Label1"),
                              QStringLiteral("検索中です･･･"));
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
