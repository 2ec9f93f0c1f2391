#include "workspace/OvreltaHistory.h"

#include "workspace/Ovrelta.h"

OvreltaHistory::OvreltaHistory(Ovrelta& window) : w(window)
{
}
