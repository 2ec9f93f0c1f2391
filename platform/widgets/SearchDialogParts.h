#pragma once

#include <QString>

#include <functional>
#include <span>

class QAbstractItemModel;
class QFrame;
class QGridLayout;
class QLayout;
class QPushButton;
class QTableView;
class QWidget;

// The parts both search dialogs are built of.

// A read-only grid that selects one whole row at a time.
QTableView* makeSearchGrid(QWidget* dialog, const QString& name, QAbstractItemModel* model);

// The kana keys `cmd50_0`, `cmd50_1`, …, five to a column and laid out as the
// kana table is read, the あ column on the right; a click gives the key's index.
QGridLayout* makeKanaKeys(QWidget* dialog, std::span<QPushButton*> keys, const std::function<QString(int)>& caption,
                          const std::function<void(int)>& clicked);

// The frame: the filters on top, the grid taking the height, the kana keys and
// the commands below it; gives back the dialog's searching panel `Msg検索中`,
// made hidden.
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
