#pragma once

#include "save/SaveGame.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Helpers for the save tests: reading with failures reported, and byte-level edits of streams.
namespace save_bytes {

using Bytes = std::vector<std::uint8_t>;

// The record the stream holds; a refused stream fails the test.
SaveGame Read(const Bytes& bytes);
// The record a canonical JSON text describes; a refused text fails the test.
SaveGame Parse(const std::string& json);
// The reader's refusal of the stream; a stream it reads fails the test.
std::string Refusal(const Bytes& bytes);
// The canonical JSON of the record the stream holds.
std::string Json(const Bytes& bytes);

// A record-type or tag byte followed by a little-endian 32-bit value.
Bytes Tagged(std::uint8_t tag, std::int32_t value);
// Replaces the one occurrence of a byte pattern; fails the test unless it occurs exactly once.
void Replace(Bytes& bytes, const Bytes& pattern, const Bytes& replacement);

// Builds streams by hand, record by record.
class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t value);
    StreamBuilder& I32(std::int32_t value);
    StreamBuilder& I64(std::int64_t value);
    StreamBuilder& F32(float value);
    // A LengthPrefixedString.
    StreamBuilder& Text(const std::string& text);
    StreamBuilder& Append(const Bytes& bytes);

    Bytes bytes;
};

} // namespace save_bytes
