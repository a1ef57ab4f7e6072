/*
 * Unwraps the reader's and parser's results, which hold either a record or a refusal message, and
 * builds or edits raw streams for the tests. An unexpected outcome is reported with ADD_FAILURE
 * and an empty value is returned, so the calling test runs on and may show follow-on mismatches.
 * StreamBuilder appends to one byte vector and returns itself, so chained calls read in stream
 * order.
 */
#include "SaveBytes.h"

#include "save/NrbfReader.h"
#include "save/SaveGameJson.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace save_bytes {

SaveGame Read(const Bytes& bytes) {
    auto result = ReadSaveGame(bytes);
    if (const auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << "refused: " << *error;
        return {};
    }
    return std::get<SaveGame>(std::move(result));
}

SaveGame Parse(const std::string& json) {
    auto result = ParseSaveGameJson(json);
    if (const auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << "refused: " << *error;
        return {};
    }
    return std::get<SaveGame>(std::move(result));
}

std::string Refusal(const Bytes& bytes) {
    auto result = ReadSaveGame(bytes);
    if (const auto* error = std::get_if<std::string>(&result)) {
        return *error;
    }
    ADD_FAILURE() << "read a stream that should be refused";
    return {};
}

std::string Json(const Bytes& bytes) {
    return ToCanonicalJson(Read(bytes));
}

Bytes Tagged(std::uint8_t tag, std::int32_t value) {
    return StreamBuilder().U8(tag).I32(value).bytes;
}

void Replace(Bytes& bytes, const Bytes& pattern, const Bytes& replacement) {
    const auto first = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    // A failed ASSERT leaves only this function: the caller goes on with its bytes unedited.
    ASSERT_NE(first, bytes.end()) << "pattern not found";
    // Starting one byte after the first match also finds a second one that overlaps it.
    ASSERT_EQ(std::search(first + 1, bytes.end(), pattern.begin(), pattern.end()), bytes.end())
        << "pattern found twice";
    // The offset is kept because erase invalidates the iterator. Erasing and then inserting lets
    // the replacement differ in length from the pattern.
    const auto at = first - bytes.begin();
    bytes.erase(first, first + static_cast<std::ptrdiff_t>(pattern.size()));
    bytes.insert(bytes.begin() + at, replacement.begin(), replacement.end());
}

StreamBuilder& StreamBuilder::U8(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
}

// Copies the value's bytes in host order, which gives the stream's little-endian form on a
// little-endian machine.
template <class T> static void AppendRaw(Bytes& bytes, T value) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

StreamBuilder& StreamBuilder::I32(std::int32_t value) {
    AppendRaw(bytes, value);
    return *this;
}

StreamBuilder& StreamBuilder::I64(std::int64_t value) {
    AppendRaw(bytes, value);
    return *this;
}

StreamBuilder& StreamBuilder::F32(float value) {
    AppendRaw(bytes, value);
    return *this;
}

StreamBuilder& StreamBuilder::Text(const std::string& text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits go out per byte, lowest first, with the high bit saying that more follow: a
    // length of 300 becomes 0xAC 0x02.
    while (length >= 0x80) {
        U8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

StreamBuilder& StreamBuilder::Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
}

} // namespace save_bytes
