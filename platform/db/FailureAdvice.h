#pragma once

#include "platform/db/DbResult.h"

#include <QString>
#include <QStringList>

// What the user can do about a failure whose cause lies with them, told by
// the engine's result code, followed by `files`, the files concerned as the
// user finds them on disk, one a line. Empty for a cause the user cannot help.
QString failureAdvice(DbFailure failure, const QStringList& files);
