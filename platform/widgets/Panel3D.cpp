/*
 * Maps each Bevel to a QFrame panel style over a filled background.
 */
#include "platform/widgets/Panel3D.h"

Panel3D::Panel3D(QWidget* parent, Bevel bevel) : QFrame(parent)
{
    setAutoFillBackground(true);
    setBevel(bevel);
}

void Panel3D::setBevel(Bevel bevel)
{
    m_bevel = bevel;
    switch (bevel) {
    case Bevel::None:
        setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::Raised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case Bevel::Sunken:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    // A bevel draws one pixel wide; None takes width 0 so no room is lost to a frame.
    setLineWidth(bevel == Bevel::None ? 0 : 1);
}
