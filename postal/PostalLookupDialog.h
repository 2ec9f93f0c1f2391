#pragma once

#include "postal/PostalQuery.h"

#include <QDialog>
#include <QStandardItemModel>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The modal postal-code search: by code (whole or its first digits), by
// address text, or both. A whole code with a single entry is chosen at once;
// otherwise the entries are listed and the user chooses one. The dialog only
// reports the choice.
class PostalLookupDialog : public QDialog
{
public:
    explicit PostalLookupDialog(const PostalQuery& query, QWidget* parent = nullptr);

    // The entry chosen; nullopt when the dialog was closed without a choice.
    const std::optional<PostalRow>& chosen() const { return m_chosen; }

    void cmdSearch_Click();
    void cmdSelect_Click();

private:
    void build();
    void showRows(const PostalRows& found);
    void choose(int row);

    const PostalQuery& m_query;
    QVector<PostalRow> m_rows;
    QStandardItemModel m_model;
    std::optional<PostalRow> m_chosen;

    QLineEdit* txtZipCode;
    QLineEdit* txtAddress;
    QPushButton* cmdSearch;
    QTableView* gridAddresses;
    QLabel* lblStatus;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
};
