#pragma once

#include "core/CompanySettings.h"
#include "platform/report/ReportItem.h"

// A print font on a field of a printed page: the quotation's header and every
// block of the cover sheet take it by the one rule of ReadPrintFont. Each
// value that cannot be read leaves the field's own setting in place.
void applyPrintFont(ReportItem& item, const typFontInfo& info);
