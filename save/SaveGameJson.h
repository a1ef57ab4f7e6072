#pragma once

#include "save/SaveGame.h"

#include <string>
#include <string_view>
#include <variant>

// The record in the canonical JSON form of the save tools: what Python's
// json.dumps(value, indent=2, ensure_ascii=False) gives for it, plus a newline.
std::string ToCanonicalJson(const SaveGame& save);

// The record a JSON text in that form describes (any layout of white space), or one line naming
// what is wrong: "not JSON: …" or "bad save JSON at PATH: …". Every string becomes its own
// string object.
std::variant<SaveGame, std::string> ParseSaveGameJson(std::string_view text);
