#pragma once

#include "save/SaveGame.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The save file's MS-NRBF bytes for the record, laid out record by record as the reference
// writer lays out this graph: objects breadth-first in the order first referred to, one string
// object written once and referenced after, a list's backing array as long as the capacity the
// reference list would have grown to (empty lists sharing one empty array), and a _version equal
// to the list's size. Strings are written as they are held (UTF-8).
std::vector<std::uint8_t> WriteSaveGame(const SaveGame& save);

// The bytes WriteSaveGame gives for the record, or, when ReadSaveGame would refuse them for
// passing one of its limits (save/SaveLimits.h), its refusal line and no bytes. For records
// from outside the game, so that nothing is written that cannot be read back.
std::variant<std::vector<std::uint8_t>, std::string> WriteReadableSaveGame(const SaveGame& save);
