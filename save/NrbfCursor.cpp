/*
 * Holds the rarely taken paths of Cursor: its two refusals and string lengths whose prefix takes
 * more than one byte.
 */
#include "save/NrbfCursor.h"

#include <string>

namespace nrbf {

void Cursor::TooMany(std::int64_t count, const char* what) const {
    RefuseAt(std::string(what) + " " + std::to_string(count) + " exceeds the bytes left", offset());
}

void Cursor::Truncated(std::size_t count) const {
    Refuse("truncated stream: " + std::to_string(count) + " bytes needed at byte " +
           std::to_string(offset()) + " of " +
           std::to_string(static_cast<std::size_t>(end_ - begin_)));
}

std::uint32_t Cursor::LongLengthPrefix() {
    const std::size_t start = offset();
    std::uint32_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t byte = U8();
        // The fifth byte may add bits 28 to 30 only; anything above 0x07 would pass 2^31 - 1 or
        // announce a sixth byte.
        if (shift == 28 && byte > 0x07) {
            break;
        }
        // The low seven bits come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return length;
        }
    }
    RefuseAt("bad string length prefix", start);
}

} // namespace nrbf
