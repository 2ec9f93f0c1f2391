#pragma once

#include "platform/db/DbResult.h"

#include <functional>

// The work file holds scratch only, so a damaged one is made again instead of
// ending the program. The program's entry hands in the maker of the shipped
// work file, which the window layers do not see.
namespace WorkFile {

using Maker = std::function<DbResult(const QString& path)>;
void setMaker(Maker maker);

// Replaces the file at `path`, and any journal left beside it, with a fresh
// work file; the old file is deleted in the background. Fails when no maker
// was handed in.
DbResult remake(const QString& path);

} // namespace WorkFile
