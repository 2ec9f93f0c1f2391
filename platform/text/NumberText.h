#pragma once

#include <QString>

// A typed number in its ASCII form: the full-width digits, signs, comma, point
// and blank that a Japanese input method types become their ASCII twins
// (U+2212 as a minus), so that every number parser reads both.
QString asciiNumberForm(const QString& typed);
