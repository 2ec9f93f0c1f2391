#include "workspace/OvreltaPrint.h"

#include "workspace/Ovrelta.h"

OvreltaPrint::OvreltaPrint(Ovrelta& window) : w(window)
{
}
