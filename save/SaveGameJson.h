#pragma once

#include "save/SaveGame.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The record in the canonical JSON form of the save tools: what Python's
// json.dumps(value, indent=2, ensure_ascii=False) gives for it, plus a newline.
std::string ToCanonicalJson(const SaveGame& save);

// The record a JSON text in that form describes (any layout of white space), or one line naming
// what is wrong: "not JSON: …" or "bad save JSON at PATH: …". Every string becomes its own
// string object.
std::variant<SaveGame, std::string> ParseSaveGameJson(std::string_view text);

// The save stream a JSON text in that form describes, as `tarrowden save write` writes it, or
// one line saying why there is none: what ParseSaveGameJson finds wrong, or the reader's limit
// the record passes (see WriteReadableSaveGame). Safe on any text; whatever it returns,
// ReadSaveGame reads back as the text's record.
std::variant<std::vector<std::uint8_t>, std::string> SaveStreamFromJson(std::string_view text);
