#include "core/Hint.h"

#include "core/HintStore.h"
#include "core/MsgDisp.h"
#include "platform/report/WinColor.h"
#include "platform/text/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/MemoField.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString HintFormName;
QString HintCtlName;
QString HintFormTitle;

namespace {

// The buttons' face colour, and the edit button's while the text is editable.
const QColor kFaceColor = WinColor::toColor(0x4E9675);
const QColor kEditingColor = WinColor::toColor(0x8080FF);

void setFaceColor(QPushButton* button, const QColor& color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, color);
    button->setPalette(palette);
}

QString name(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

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
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ヒント        "));
    resize(twips(7545), twips(6765));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Frame3D1 = new QFrame(this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    Frame3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(Frame3D1);

    Frame3D6 = new QFrame(Frame3D1);
    Frame3D6->setObjectName(QStringLiteral("Frame3D6"));
    Frame3D6->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Frame3D6->setGeometry(twipsRect(120, 90, 4260, 975));

    const auto button = [this](const char16_t* objectName, const char16_t* caption, QRect geometry) {
        auto* b = new QPushButton(name(caption), Frame3D6);
        b->setObjectName(name(objectName));
        b->setGeometry(geometry);
        setFaceColor(b, kFaceColor);
        return b;
    };
    cmd編集 = button(u"cmd編集", u"編集", twipsRect(60, 60, 855, 840));
    cmd登録 = button(u"cmd登録", u"登録", twipsRect(900, 60, 855, 840));
    cmd削除 = button(u"cmd削除", u"削除", twipsRect(1740, 60, 810, 840));
    cmdクリア = button(u"cmdクリア", u"クリア", twipsRect(2560, 60, 790, 840));
    cmd閉じる = button(u"cmd閉じる", u"閉じる", twipsRect(3360, 60, 840, 840));

    const auto label = [this](const char16_t* objectName, QRect geometry) {
        auto* l = new QLabel(Frame3D1);
        l->setObjectName(name(objectName));
        l->setGeometry(geometry);
        return l;
    };
    lblFormTitle = label(u"lblFormTitle", twipsRect(5340, 585, 1695, 315));
    lblFormName = label(u"lblFormName", twipsRect(4770, 435, 1260, 255));
    lblCtlName = label(u"lblCtlName", twipsRect(6150, 435, 1155, 270));
    lblFormName->setVisible(false);
    lblCtlName->setVisible(false);

    txtContents = new MemoField(Frame3D1);
    // A hint's text takes a typed Tab.
    txtContents->setTabChangesFocus(false);
    txtContents->setPlainText(QStringLiteral("Contents"));
    txtContents->setObjectName(QStringLiteral("txtContents"));
    txtContents->setGeometry(twipsRect(120, 1155, 7245, 5475));
    // Opens locked, matching the edit button's normal colour.
    setEditable(false);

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

void Hint::setEditable(bool editable)
{
    txtContents->setReadOnly(!editable);
    setFaceColor(cmd編集, editable ? kEditingColor : kFaceColor);
}

void Hint::ReadHint()
{
    if (!hasContext())
        return;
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
    if (r)
        txtContents->setPlainText(QString());
    return r;
}

void Hint::cmd編集_Click()
{
    setEditable(txtContents->isReadOnly());
    txtContents->setFocus();
}

void Hint::cmd登録_Click()
{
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
    txtContents->setPlainText(QString());
}

void Hint::cmd閉じる_Click()
{
    close();
}
