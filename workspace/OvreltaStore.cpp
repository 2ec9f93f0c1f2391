#include "workspace/OvreltaStore.h"

#include "workspace/Ovrelta.h"

OvreltaStore::OvreltaStore(Ovrelta& window) : w(window)
{
}
