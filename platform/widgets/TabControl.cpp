/*
 * Hosts tab pages as full-size children of the control, with a QTabBar laid across their top edge.
 * Each page paints the tab-widget frame starting just under the strip. The bar's currentChanged
 * drives showPage(), which shows only the selected page and then re-emits the signal. addTab() and
 * resizeEvent() keep every page sized to the whole control and the bar at full width and
 * tabHeight() tall.
 */
#include "platform/widgets/TabControl.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

// A page paints the tab widget frame below the strip, behind its children.
class TabPage final : public QWidget
{
public:
    explicit TabPage(TabControl* owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // The frame starts on the strip's last pixel row, so with a 24-pixel strip its top line
        // lies at y = 23 under the tabs.
        frame.rect = rect().adjusted(0, m_owner->tabHeight() - 1, 0, 0);
        frame.shape = QTabBar::RoundedNorth;
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }

private:
    TabControl* m_owner;
};

} // namespace

TabControl::TabControl(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    // The page frame draws the line under the tabs, so the bar's own base would double it.
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        showPage(index);
        Q_EMIT currentChanged(index);
    });
}

QWidget* TabControl::addTab(const QString& caption)
{
    auto* page = new TabPage(this);
    page->setGeometry(rect());
    m_pages.append(page);
    m_bar->addTab(caption);
    m_bar->setGeometry(0, 0, width(), tabHeight());
    // A new page is created above the bar in stacking order and would hide the strip.
    m_bar->raise();
    // Without this call the new page would stay visible over the current one.
    showPage(m_bar->currentIndex());
    return page;
}

int TabControl::count() const
{
    return m_bar->count();
}

QString TabControl::tabText(int index) const
{
    return m_bar->tabText(index);
}

QWidget* TabControl::page(int index) const
{
    return m_pages.value(index);
}

int TabControl::currentIndex() const
{
    return m_bar->currentIndex();
}

void TabControl::setCurrentIndex(int index)
{
    m_bar->setCurrentIndex(index);
}

int TabControl::tabHeight() const
{
    return m_bar->sizeHint().height();
}

void TabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* page : std::as_const(m_pages))
        page->setGeometry(rect());
    m_bar->setGeometry(0, 0, width(), tabHeight());
}

void TabControl::showPage(int index)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setVisible(i == index);
    // The bar is raised because pages made visible must not cover the strip.
    m_bar->raise();
}
