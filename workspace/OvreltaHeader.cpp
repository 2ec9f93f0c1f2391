#include "workspace/OvreltaHeader.h"

#include "workspace/Ovrelta.h"

OvreltaHeader::OvreltaHeader(Ovrelta& window) : w(window)
{
}
