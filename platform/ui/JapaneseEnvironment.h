#pragma once

#include <QStringList>

class QCoreApplication;

// The program speaks Japanese whatever the machine's locale: Qt's own Japanese
// translations for standard buttons and dialogs, the Japanese locale for dates
// and numbers, and the Windows font names the settings store mapped to IPA fonts.
void installJapaneseEnvironment(QCoreApplication& app);

// The Windows face names the stored fonts use, each standing for an IPA font.
QStringList windowsFaceNames();
