#pragma once

#include <QWidget>

class Panel3D;
class QLabel;

// The version box: the program's version line, from its own constants.
class FrmInfo : public QWidget
{
public:
    FrmInfo();

    void SetDinfo();

private:
    Panel3D* CnVersion = nullptr;
    QLabel* lblVersion = nullptr;
};
