/*
 * Makes outside text fit for a line of output. PrintableLine takes one character at a time and
 * copies, escapes or drops it; Excerpt only shortens and escapes nothing.
 */
#include "host/headless/PrintableLine.h"

#include "save/Utf8.h"

#include <algorithm>

namespace {

void AppendHex(std::string& line, unsigned char byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    line += "\\x";
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0xF];
}

// Whether a character (one byte when not well-formed UTF-8) prints as itself: not a C0 or C1
// control code, a tab aside, and well-formed.
bool ShownAsIs(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character.front());
    if (character.size() == 1) {
        return (lead >= 0x20 && lead < 0x7F) || lead == '\t';
    }
    // UTF-8 writes the C1 controls U+0080 to U+009F as C2 80 to C2 9F, so C2 85 is escaped while
    // C2 A0, a no-break space, passes.
    const bool c1Control = lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    return Utf8CharLength(character) == character.size() && !c1Control;
}

} // namespace

std::string PrintableLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    while (!text.empty()) {
        // At least one byte is taken each time, so the loop still advances where the length comes
        // back as 0.
        const std::size_t length = std::max<std::size_t>(Utf8CharLength(text), 1);
        const std::string_view character = text.substr(0, length);
        text.remove_prefix(length);
        if (character == "\n") {
            line += "\\n";
        } else if (character == "\r") {
            continue;
        } else if (ShownAsIs(character)) {
            line += character;
        } else {
            for (const char byte : character) {
                AppendHex(line, static_cast<unsigned char>(byte));
            }
        }
    }
    return line;
}

std::string Excerpt(std::string_view text) {
    if (text.size() <= kMaxExcerptBytes) {
        return std::string(text);
    }
    // The cut counts bytes, not characters, so the size reported is also in bytes.
    return std::string(text.substr(0, kMaxExcerptBytes)) + "... (" + std::to_string(text.size()) +
           " bytes)";
}
