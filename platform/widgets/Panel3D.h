#pragma once

#include <QFrame>

// The stand-in for the edit set's 3-D container and frame: a panel with a
// raised or sunken bevel whose children are placed by position.
class Panel3D : public QFrame
{
public:
    enum class Bevel { None, Raised, Sunken };

    explicit Panel3D(QWidget* parent = nullptr, Bevel bevel = Bevel::Raised);

    void setBevel(Bevel bevel);
    Bevel bevel() const { return m_bevel; }

private:
    Bevel m_bevel = Bevel::Raised;
};
