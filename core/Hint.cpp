/*
 * ShowHint copies the caller's form, control and title names into the hint globals, then brings up
 * the Hint window kept by WindowRegistry. The constructor builds the widgets, connects the five
 * buttons and runs Form_Load. Form_Load copies those globals into the labels and reads the stored
 * text, so the globals must be set before the window is first created. Reading, storing and
 * deleting all go through HintStore, keyed by the form and control labels. Each of them refuses to
 * act when either label is empty.
 */
#include "core/Hint.h"

#include "core/HintStore.h"
#include "core/MsgDisp.h"
#include "platform/report/WinColor.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/MemoField.h"

#include <QLabel>
#include <QPushButton>

QString HintFormName;
QString HintCtlName;
QString HintFormTitle;

void ShowHint(const QString& formName, const QString& ctlName, const QString& formTitle)
{
    HintFormName = formName;
    HintCtlName = ctlName;
    HintFormTitle = formTitle;
    Hint& window = WindowRegistry::instance<Hint>();
    window.show();
    window.raise();
    window.activateWindow();
}

Hint::Hint()
{
    setObjectName(QStringLiteral("Hint"));
    setWindowTitle(QStringLiteral("ヒント        "));
    build();

    connect(cmd編集, &QPushButton::clicked, this, [this] { cmd編集_Click(); });
    connect(cmd登録, &QPushButton::clicked, this, [this] { cmd登録_Click(); });
    connect(cmd削除, &QPushButton::clicked, this, [this] { cmd削除_Click(); });
    connect(cmdクリア, &QPushButton::clicked, this, [this] { cmdクリア_Click(); });
    connect(cmd閉じる, &QPushButton::clicked, this, [this] { cmd閉じる_Click(); });

    Form_Load();
}

void Hint::Form_Load()
{
    lblFormName->setText(HintFormName);
    lblFormTitle->setText(HintFormTitle);
    lblCtlName->setText(HintCtlName);
    ReadHint();
    show();
    txtContents->setFocus();
}

bool Hint::hasContext() const
{
    return !lblFormName->text().isEmpty() && !lblCtlName->text().isEmpty();
}

// The buttons' face colour, and the edit button's while the text is editable.
void Hint::paintFace(QPushButton* button, bool editing)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, WinColor::toColor(editing ? 0x8080FF : 0x4E9675));
    button->setPalette(palette);
}

void Hint::setEditable(bool editable)
{
    txtContents->setReadOnly(!editable);
    paintFace(cmd編集, editable);
}

void Hint::ReadHint()
{
    if (!hasContext())
        return;
    // When no hint is stored, the field keeps what it already held, which at first is the
    // placeholder text set in build.
    if (const std::optional<QString> contents = HintStore().read(lblFormName->text(), lblCtlName->text()))
        txtContents->setPlainText(*contents);
}

DbResult Hint::EntryHint()
{
    if (!hasContext())
        return DbResult::failure(QStringLiteral("ClHint"), QStringLiteral("ヒントのボタンが指定されていません"));
    return HintStore().store(lblFormName->text(), lblCtlName->text(), lblFormTitle->text(),
                             txtContents->toPlainText());
}

DbResult Hint::Deleteヒント()
{
    if (!hasContext())
        return DbResult::failure(QStringLiteral("ClHint"), QStringLiteral("ヒントのボタンが指定されていません"));
    const DbResult r = HintStore().remove(lblFormName->text(), lblCtlName->text());
    // The field is emptied only after a successful delete, so a failed delete leaves the text on
    // screen.
    if (r)
        txtContents->setPlainText(QString());
    return r;
}

void Hint::cmd編集_Click()
{
    // Toggles the field: a read-only field becomes editable and an editable one locks again, and
    // the button colour follows.
    setEditable(txtContents->isReadOnly());
    txtContents->setFocus();
}

void Hint::cmd登録_Click()
{
    // Declining the confirmation stores nothing and shows no completion message.
    if (!MsgDisp(Msg::登録::確認, QStringLiteral("ヒント")))
        return;
    if (const DbResult r = EntryHint(); !r) {
        MsgDispFailure(QStringLiteral("ヒントを登録"), r);
        return;
    }
    MsgDisp(Msg::登録::完了, QStringLiteral("ヒント"));
}

void Hint::cmd削除_Click()
{
    if (!MsgDisp(Msg::削除::確認, QStringLiteral("ヒント")))
        return;
    if (const DbResult r = Deleteヒント(); !r) {
        MsgDispFailure(QStringLiteral("ヒントを削除"), r);
        return;
    }
    MsgDisp(Msg::削除::完了, QStringLiteral("ヒント"));
}

void Hint::cmdクリア_Click()
{
    // Clears only the field. The stored hint stays unchanged until 登録 stores the empty text.
    txtContents->setPlainText(QString());
}

void Hint::cmd閉じる_Click()
{
    close();
}
