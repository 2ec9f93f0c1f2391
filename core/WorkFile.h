#pragma once

#include "platform/db/DbResult.h"

#include <functional>

// The work file holds scratch only, so a damaged one is made again instead of
// ending the program. The program's entry hands in the maker of the shipped
// work file, which the window layers do not see.
namespace WorkFile {

using Maker = std::function<DbResult(const QString& path)>;
void setMaker(Maker maker);

// Decided from the files alone, before any engine opens the work file: one
// that holds more than a closed session leaves, keeps freed pages, or has a
// journal beside it (a session killed while it wrote) is made again, so that
// the start neither reads it whole nor rolls the journal into it. A file that
// another program holds is left alone: opening it tells the user. A failure
// is the failed remake's; the old file is then still in place.
DbResult prepare(const QString& path);

// Replaces the file at `path`, and any journal beside it, with a fresh work
// file. The new file is built and synced beside the old one and takes its
// place in one rename, so that a failure or a kill at any moment leaves
// either the old file or the new one; a failure leaves the old one. The old
// file's space is given back in the background. Fails when no maker was
// handed in.
DbResult remake(const QString& path);

// The steps of a remake, in their order.
enum class Step { Build, Sync, KeepOld, SetJournalAside, Replace };
// What happens at a step instead of the step: it fails for want of space, or
// the process stops there as if killed, leaving the files as they are.
enum class Fault { None, Full, Killed };
// A seam for tests: asked before each step of every remake.
using FaultAt = std::function<Fault(Step)>;
void setFaultAt(FaultAt faultAt);

} // namespace WorkFile
