#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The length of the well-formed UTF-8 character the text starts with; 0 when it starts with none
// (or is empty).
std::size_t Utf8CharLength(std::string_view text);

// Appends the UTF-8 form of a UTF-16 code unit; a lone surrogate becomes U+FFFD, as the
// reference writer's encoder makes it.
template <class Bytes> void AppendUtf8(Bytes& out, char16_t unit) {
    using Byte = typename Bytes::value_type;
    const std::uint32_t c = (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit;
    if (c < 0x80) {
        out.push_back(static_cast<Byte>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<Byte>(0xC0 | (c >> 6)));
        out.push_back(static_cast<Byte>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<Byte>(0xE0 | (c >> 12)));
        out.push_back(static_cast<Byte>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<Byte>(0x80 | (c & 0x3F)));
    }
}
