#include "core/Globals.h"
#include "platform/db/Database.h"
#include "workspace/Ovrelta.h"
