#include "platform/widgets/SearchingPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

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
    panel->hide();
    return panel;
}

SearchingShown::SearchingShown(QFrame* panel, const QWidget* over) : m_panel(panel)
{
    m_panel->adjustSize();
    m_panel->move(over->geometry().center() - m_panel->rect().center());
    m_panel->raise();
    m_panel->show();
    m_panel->repaint();
}

SearchingShown::~SearchingShown()
{
    m_panel->hide();
}
