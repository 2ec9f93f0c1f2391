#pragma once

#include "platform/db/DbResult.h"
#include "workspace/OvreltaControls.h"

#include <QSet>
#include <QWidget>

#include <memory>

class QCloseEvent;
class OvreltaSheet;
class OvreltaStore;
class OvreltaHistory;
class OvreltaPrint;
class OvreltaHeader;

// The main window: the quotation workspace. It performs the whole start-up in
// Form_Load and the whole shut-down in Form_Unload. Its controls are public,
// as the other windows write some of them (the customer and product hand-back).
class Ovrelta : public QWidget, public OvreltaControls
{
public:
    Ovrelta();
    ~Ovrelta() override;

    // False when a database could not be opened; the program then ends.
    bool Form_Load();
    void Form_Unload();

    // Set-up once per run: bindings, formats by the settings, the sheet's columns and splits.
    void FormInit();
    // The four condition lists from the code table.
    void SetCmb();
    // Rebuilds the sheet's drop-down tables: "すべて" or one kind.
    void SetDD(const QString& kind);
    // Empties the workspace; `full` also refills every list and proposes the next number.
    void Clear見積書(bool full);
    void AddCmb顧客名();
    void Clear明細ワーク();
    void Clear履歴();
    void cmd履歴クリア_Click();

    // The named row style of subtotal lines.
    QString styleSyokeiLine;

    // The window's handlers, one concern each; they reach each other through the window.
    std::unique_ptr<OvreltaSheet> sheet;
    std::unique_ptr<OvreltaStore> store;
    std::unique_ptr<OvreltaHistory> history;
    std::unique_ptr<OvreltaPrint> print;
    std::unique_ptr<OvreltaHeader> header;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DbResult probeWrite() const;

    bool m_unloaded = false;
    QSet<QString> m_reportedDropDowns; // drop-down tables whose failure was shown
};

inline const QString kProgramVersion = QStringLiteral("1.12");
