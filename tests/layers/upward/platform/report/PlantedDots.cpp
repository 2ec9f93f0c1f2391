#include "platform/text/../ui/BusyScope.h"
#include "../../core/MsgDisp.h"
#include "../db/Database.h"
