#pragma once

#include "core/ProgramVersion.h"
#include "core/WindowLinks.h"
#include "platform/db/DbResult.h"
#include "printing/PrnData.h"
#include "workspace/OvreltaParts.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <optional>

class QCloseEvent;

// The main window: the quotation workspace. It performs the whole start-up in
// Form_Load and the whole shut-down in Form_Unload. Its controls and handlers
// are its own; other windows reach it through the members below.
class Ovrelta : public QWidget, public QuotationReceiver, private OvreltaParts
{
public:
    Ovrelta();
    ~Ovrelta() override;

    // False when a database could not be opened; the program then ends.
    [[nodiscard]] bool Form_Load();
    void Form_Unload();

    // The customer window's choice: a name or information that is not empty
    // replaces the header's, then the name takes the focus.
    void Receive顧客(const QString& 顧客名, const QString& 顧客情報) override;
    // The product window's choice, as its grid shows it, into the sheet's current row.
    void Receive商品(const QString& 名称, const QString& 単位, std::optional<Money> 単価, const QString& ふりがな,
                     bool 非課税) override;
    void Focus品名() override;

    // The window-wide procedures the start-up and the clearing run, one step
    // each; public so that each can be run on its own.
    void SetDD(const QString& kind) override;
    void Clear見積書(bool full) override;
    void AddCmb顧客名();
    void Clear明細ワーク();

    // The print record as the controls show it now: what a preview or print puts on the page.
    PrnData SetPrnData見積書A4L() const;
    // Whether the sheet's amounts changed since the last recall; the window's
    // handlers own it, tests and the recall read it.
    using OvreltaParts::flg明細変更;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget& widget() override { return *this; }
    // Set-up once per run: bindings, formats by the settings, the sheet's columns and splits.
    DbResult FormInit();
    // The four condition lists from the code table.
    void SetCmb();
    void Clear履歴();
    // Brings a list read from a master up to date with it.
    DbResult followSource(WorkTableModel* list, const QString& table, const QString& orderBy, const QString& where);
    void cmd履歴クリア_Click();

    bool m_unloaded = false;
    QSet<QString> m_reportedDropDowns; // drop-down tables whose failure was shown
    // What each list was last built from: a drop-down kind, or the master a
    // list reads. A list whose source stamp is unchanged is not rebuilt.
    QHash<QString, QString> m_listStamps;
};
