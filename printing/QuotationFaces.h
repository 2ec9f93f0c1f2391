#pragma once

#include <QString>

// The face names the quotation's layout is drawn in, as the settings store them;
// start-up maps them to the installed IPA fonts.
inline const QString kP明朝 = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString kPゴシック = QStringLiteral("ＭＳ Ｐゴシック");
