#pragma once

#include <QString>

class QFrame;
class QWidget;

// The small raised panel a search dialog shows over its grid while a search
// runs: made once, hidden, with its text in a label named `labelName`.
QFrame* makeSearchingPanel(QWidget* parent, const QString& name, const QString& labelName, const QString& text);

// Shows the panel centred over `over` and painted at once; hides it again when it ends.
class SearchingShown
{
public:
    SearchingShown(QFrame* panel, const QWidget* over);
    ~SearchingShown();
    SearchingShown(const SearchingShown&) = delete;
    SearchingShown& operator=(const SearchingShown&) = delete;

private:
    QFrame* m_panel;
};
