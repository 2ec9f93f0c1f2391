#include "workspace/OvreltaSheet.h"

#include "workspace/Ovrelta.h"

bool flg明細変更 = false;

OvreltaSheet::OvreltaSheet(Ovrelta& window) : w(window)
{
}

void OvreltaSheet::Calc明細()
{
}
