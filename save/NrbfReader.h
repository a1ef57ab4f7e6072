#pragma once

#include "save/SaveGame.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>

// The record held by a save file's MS-NRBF bytes, or one line saying why they hold none. Reads
// what the reference writer produces for this record's graph, whatever the library name, the
// assembly qualification inside the list class names or the object ids, and stops at the
// MessageEnd record. Safe on hostile input: every length is checked against the bytes left,
// memory stays within a small multiple of the stream's size, a record that written out in full
// (every shared string and record repeated at each reference) would exceed a fixed budget far
// beyond any real save is refused, and it never throws.
std::variant<SaveGame, std::string> ReadSaveGame(std::span<const std::uint8_t> bytes);
