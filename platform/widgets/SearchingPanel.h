#pragma once

#include <QString>

class QFrame;
class QLayout;
class QWidget;

// The small raised panel a search dialog shows over its grid while a search
// runs: made once, hidden, with its text in a label named `labelName`.
QFrame* makeSearchingPanel(QWidget* parent, const QString& name, const QString& labelName, const QString& text);

// The frame both search dialogs share: the filters on top, the grid taking the
// height, the kana keys and the commands below it; gives back the dialog's
// searching panel `Msg検索中`.
QFrame* layOutSearchDialog(QWidget* dialog, QLayout* filters, QWidget* grid, QLayout* kana, QLayout* commands);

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
