/*
 * Builds the hint window's widgets, with positions and sizes given in twips. A raised frame fills
 * the window through a layout without margins, and a second frame inside it holds the five
 * buttons. The three labels and the text field sit directly in the outer frame. Every widget
 * pointer that the constructor connects is assigned here, so build must run before those connects.
 */
#include "core/Hint.h"

#include "platform/text/Twips.h"
#include "platform/widgets/MemoField.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString name(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

void Hint::build()
{
    resize(twips(7545), twips(6765));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Frame3D1 = new QFrame(this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    Frame3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(Frame3D1);

    // Placed with setGeometry rather than a layout, so it keeps its twips position inside
    // Frame3D1.
    Frame3D6 = new QFrame(Frame3D1);
    Frame3D6->setObjectName(QStringLiteral("Frame3D6"));
    Frame3D6->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Frame3D6->setGeometry(twipsRect(120, 90, 4260, 975));

    const auto button = [this](const char16_t* objectName, const char16_t* caption, QRect geometry) {
        auto* b = new QPushButton(name(caption), Frame3D6);
        b->setObjectName(name(objectName));
        b->setGeometry(geometry);
        paintFace(b, false);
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
    // These two are hidden because they only carry the form and control names that key the stored
    // hint; the title label stays visible.
    lblFormName->setVisible(false);
    lblCtlName->setVisible(false);

    txtContents = new MemoField(Frame3D1);
    // A hint's text takes a typed Tab.
    txtContents->setTabChangesFocus(false);
    // This placeholder stays until ReadHint finds a stored text for the button.
    txtContents->setPlainText(QStringLiteral("Contents"));
    txtContents->setObjectName(QStringLiteral("txtContents"));
    txtContents->setGeometry(twipsRect(120, 1155, 7245, 5475));
    // Opens locked, matching the edit button's normal colour.
    setEditable(false);
}
