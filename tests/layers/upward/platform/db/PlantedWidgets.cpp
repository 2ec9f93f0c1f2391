#include <QWidget>
#include <QtCore/QString>
