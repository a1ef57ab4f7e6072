#pragma once

#include "save/SaveGame.h"

#include <cstddef>
#include <string>

// The limits the reader holds a save stream to, in one place so that the writer's checked path
// refuses exactly what the reader would refuse, in the same words.
namespace save_limits {

// What the record may hold written out in full, every shared string and record repeated at each
// reference (as the JSON form and the game's restore see it): one per list element and per
// room record, and a string's bytes plus one. A finished game's save holds about 150, so this is
// far beyond any real save, yet it keeps a small stream that refers to one big part many times
// from expanding into gigabytes.
inline constexpr std::size_t kExpandedBudget = 64 * 1024;

// The refusal of a record whose expanded size passes kExpandedBudget.
std::string ExpandedTooLarge();

// The refusal of a stream whose lists hold more elements (each list counted once, however often
// it is referred to) than the stream has bytes; each element costs at least one byte there, so
// this bounds what null runs and shared arrays can make the reader allocate.
std::string MoreElementsThanBytes();

// The record's expanded size as the reader counts it, stopping once past kExpandedBudget.
std::size_t ExpandedSize(const SaveGame& save);

// The list elements a stream of the record holds, each distinct room record's lists counted once.
std::size_t DistinctListElements(const SaveGame& save);

} // namespace save_limits
