#include "masters/PlantedList.h"
#include <QString>
#include <QWidget>
#include "platform/widgets/TextField.h"
#include "masters/Frmコード.h"
