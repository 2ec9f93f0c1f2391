// Planted: a read that says false when it failed, its answer dropped, must not compile.
#include "settings/Frm設定.h"

void plantedDroppedBool(Frm設定& window)
{
    window.Read設定();
}
