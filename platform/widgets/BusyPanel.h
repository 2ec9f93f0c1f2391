#pragma once

#include <QString>

#include <memory>

class InputBlock;
class QLabel;
class QWidget;

// A busy panel for the length of one database action: shown with its text and
// painted at once, and while it stands the window takes no input, so that a
// second click cannot start the same action again. The work runs without an
// event loop; the block also covers anything the work itself might run.
class BusyPanel
{
public:
    BusyPanel(QWidget* panel, QLabel* label, const QString& text);
    ~BusyPanel();
    BusyPanel(const BusyPanel&) = delete;
    BusyPanel& operator=(const BusyPanel&) = delete;

    // A new text while the work goes on, painted at once.
    void setText(const QString& text);

    // True while a busy panel of `window` stands. Handlers check it, as a
    // button can also be clicked without any input event (QAbstractButton::click).
    static bool isBusy(const QWidget* window);

private:
    std::unique_ptr<InputBlock> m_block;
    QWidget* m_panel;
    QLabel* m_label;
};
