#include "OvreltaParts.h"
#include "QuotationStore.h"
