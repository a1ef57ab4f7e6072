#pragma once

#include "save/NrbfParser.h"
#include "save/SaveGame.h"

#include <memory_resource>

namespace nrbf {

// The second pass of the save reader: the record graph from the root down, each record built
// in one pass over its members through the slots its class resolved, checked against the
// classes of the save and counted against the limits of save/SaveLimits.h. Throws Refusal on a
// fault. Each step descends to a different class, so no reference cycle can be followed.
SaveGame BuildSaveGame(const ParsedStream& parsed, std::pmr::memory_resource* memory);

} // namespace nrbf
