#pragma once

#include "save/SaveGame.h"

#include <cstdint>
#include <vector>

// The save file's MS-NRBF bytes for the record, laid out record by record as the reference
// writer lays out this graph: objects breadth-first in the order first referred to, one string
// object written once and referenced after, a list's backing array as long as the capacity the
// reference list would have grown to (empty lists sharing one empty array), and a _version equal
// to the list's size. Strings are written as they are held (UTF-8).
std::vector<std::uint8_t> WriteSaveGame(const SaveGame& save);
