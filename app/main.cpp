#include "core/WorkFile.h"
#include "schema/ShippedDatabases.h"
#include "workspace/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PrjOvrelta"));
    WorkFile::setMaker(&ShippedDatabases::createWorkFile);
    return Main(app);
}
