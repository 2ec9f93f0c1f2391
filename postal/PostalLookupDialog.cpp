/*
 * Handles the dialog's commands. cmdSearch_Click checks the two fields, asks the query for matches
 * and shows them. showRows fills the table model and the status line, keeping m_rows in the same
 * order as the model's rows, so a row number picks out its entry. choose stores that entry and
 * accepts. Return in either field, the buttons, a double click and Return or Enter on the table
 * all lead to these three.
 */
#include "postal/PostalLookupDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace {

constexpr int kCodeLength = 7;

QString displayCode(const QString& digits)
{
    // "1000001" is shown as "100-0001"; a code of any other length is shown as it stands.
    return digits.size() == kCodeLength ? digits.left(3) + QLatin1Char('-') + digits.mid(3) : digits;
}

} // namespace

PostalLookupDialog::PostalLookupDialog(const PostalQuery& query, QWidget* parent)
    : QDialog(parent), m_query(query)
{
    setObjectName(QStringLiteral("PostalLookupDialog"));
    setWindowTitle(QStringLiteral("郵便番号検索"));

    // build must come first: it sets the widget pointers that the connects below use.
    build();

    connect(txtZipCode, &QLineEdit::returnPressed, this, [this] { cmdSearch_Click(); });
    connect(txtAddress, &QLineEdit::returnPressed, this, [this] { cmdSearch_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridAddresses, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    // As widget shortcuts, these keys act only while the table has focus, so Return in the text
    // fields still searches.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), gridAddresses, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] { cmdSelect_Click(); });
    }

    resize(640, 420);
}

void PostalLookupDialog::cmdSearch_Click()
{
    const QString code = txtZipCode->text().trimmed();
    const QString address = txtAddress->text().trimmed();
    const std::optional<QString> digits = PostalQuery::codeDigits(code);
    // nullopt means the code text was refused. An empty result with an empty address means there
    // is nothing to search for.
    if (!digits) {
        showRows({});
        lblStatus->setText(QStringLiteral("郵便番号は数字で入力してください"));
        txtZipCode->setFocus();
        return;
    }
    if (digits->isEmpty() && address.isEmpty()) {
        showRows({});
        lblStatus->setText(QStringLiteral("郵便番号か住所を入力してください"));
        txtZipCode->setFocus();
        return;
    }
    const PostalRows found = m_query.find(*digits, address);
    // The rows are shown even when the search failed, and the message below then replaces the
    // status text that showRows set.
    showRows(found);
    if (!found.result) {
        lblStatus->setText(QStringLiteral("検索できませんでした: %1").arg(found.result.engineText));
        return;
    }
    // Only a full seven-digit code, with no address text and exactly one match, closes the dialog
    // at once. For example, "100-0001" with a single entry is chosen without a list.
    if (digits->size() == kCodeLength && address.isEmpty() && found.rows.size() == 1) {
        choose(0);
        return;
    }
    if (!found.rows.isEmpty())
        gridAddresses->setFocus();
}

void PostalLookupDialog::cmdSelect_Click()
{
    const QModelIndex current = gridAddresses->currentIndex();
    if (current.isValid())
        choose(current.row());
}

void PostalLookupDialog::showRows(const PostalRows& found)
{
    m_rows = found.rows;
    // The old items are removed first, so model rows and m_rows stay index for index.
    m_model.removeRows(0, m_model.rowCount());
    for (const PostalRow& row : m_rows) {
        m_model.appendRow({new QStandardItem(displayCode(row.郵便番号)), new QStandardItem(row.住所),
                           new QStandardItem(row.事業所名)});
    }
    if (m_rows.isEmpty())
        lblStatus->setText(QStringLiteral("該当する住所はありません"));
    else if (found.truncated)
        lblStatus->setText(QStringLiteral("先頭の%1件を表示しています。条件を絞ってください").arg(m_rows.size()));
    else
        lblStatus->setText(QStringLiteral("%1件").arg(m_rows.size()));
    if (!m_rows.isEmpty())
        gridAddresses->setCurrentIndex(m_model.index(0, 1));
}

void PostalLookupDialog::choose(int row)
{
    // Invalid indexes give row -1, and these are ignored.
    if (row < 0 || row >= m_rows.size())
        return;
    m_chosen = m_rows.at(row);
    accept();
}
