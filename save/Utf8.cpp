/*
 * Checks UTF-8 one character at a time. The lead byte gives the length and first bits, the
 * continuation bytes supply the rest, and the finished code point is then tested for range;
 * IsValidUtf8 repeats this, stepping over ASCII bytes directly.
 */
#include "save/Utf8.h"

namespace {

// The length of the sequence a lead byte starts and the bits it carries; 0 for a bad lead.
int SequenceLength(unsigned char lead, std::uint32_t& code) {
    // C0 and C1 could start only overlong two-byte forms, so refusing them here leaves the later
    // overlong test just lengths 3 and 4.
    if (lead >= 0xC2 && lead < 0xE0) {
        code = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        code = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead < 0xF5) {
        code = lead & 0x07;
        return 4;
    }
    return 0;
}

} // namespace

std::size_t Utf8CharLength(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    if (text.empty() || p[0] < 0x80) {
        return text.empty() ? 0 : 1;
    }
    std::uint32_t code = 0;
    const int length = SequenceLength(p[0], code);
    if (length == 0 || text.size() < static_cast<std::size_t>(length)) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    // E0 80 80 gives 0 and is overlong, ED A0 80 gives the surrogate D800, and F4 90 80 80 gives
    // 110000, past the limit.
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return static_cast<std::size_t>(length);
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = Utf8CharLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}
