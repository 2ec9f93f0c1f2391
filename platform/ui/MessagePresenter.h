#pragma once

#include "platform/message/MessagePresenter.h"

// Makes Qt's modal message box the program's presenter. Called once where
// windows start: the program's entry and each search plugin.
void installMessageBoxes();
