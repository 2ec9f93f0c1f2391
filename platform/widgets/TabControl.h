#pragma once

#include <QWidget>

class QTabBar;

// The stand-in for the old tab control. As there, each tab's page spans the
// whole control, so its children are placed in the control's own coordinates;
// the tab strip lies over the top of the page.
class TabControl : public QWidget
{
    Q_OBJECT

public:
    explicit TabControl(QWidget* parent = nullptr);

    // Adds a tab and returns its page.
    QWidget* addTab(const QString& caption);
    int count() const;
    QString tabText(int index) const;
    QWidget* page(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    // Height of the tab strip in pixels.
    int tabHeight() const;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage(int index);

    QTabBar* m_bar;
    QList<QWidget*> m_pages;
};
