#pragma once

#include "platform/db/DbResult.h"

#include <QWidget>

class QFrame;
class QLabel;
class MemoField;
class QPushButton;

// The hint context: set by a hint button just before it shows Hint, read by
// Hint only when it loads.
extern QString HintFormName;
extern QString HintCtlName;
extern QString HintFormTitle;

// The hint button protocol: records the context and brings up the help-text
// window. A window already loaded keeps the button it was opened for; the new
// context applies once it has been closed and is opened again.
void ShowHint(const QString& formName, const QString& ctlName, const QString& formTitle);

// The help-text window: the stored text of one hint button, to read, edit,
// store or delete. Its labels, not the hint context, name the button it acts on.
class Hint : public QWidget
{
public:
    Hint();

    void ReadHint();
    DbResult EntryHint();
    DbResult Deleteヒント();

    void cmd編集_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    void cmdクリア_Click();
    void cmd閉じる_Click();

private:
    void build();
    static void paintFace(QPushButton* button, bool editing);
    void Form_Load();
    bool hasContext() const;
    void setEditable(bool editable);

    QFrame* Frame3D1;
    QFrame* Frame3D6;
    QPushButton* cmd編集;
    QPushButton* cmd登録;
    QPushButton* cmd削除;
    QPushButton* cmdクリア;
    QPushButton* cmd閉じる;
    QLabel* lblFormTitle;
    QLabel* lblFormName;
    QLabel* lblCtlName;
    MemoField* txtContents;
};
