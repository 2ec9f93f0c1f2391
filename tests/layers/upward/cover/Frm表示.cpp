#include <QWidget>
#include "platform/widgets/TextField.h"
