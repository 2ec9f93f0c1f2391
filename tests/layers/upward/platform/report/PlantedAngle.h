#include <platform/db/Database.h>
#include <core/MsgDisp.h>
