// Planted: a request to the running copy whose answer is dropped must not compile.
#include "platform/ui/SingleInstance.h"

void plantedDroppedActivation(SingleInstance& single)
{
    single.activatePrimary();
    single.handOver(1000);
}
