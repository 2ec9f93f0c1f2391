#include "cover/CoverWindows.h"
#include "workspace/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PrjOvrelta"));
    registerCoverWindows();
    return Main(app);
}
