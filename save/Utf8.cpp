#include "save/Utf8.h"

namespace {

// The length of the sequence a lead byte starts and the bits it carries; 0 for a bad lead.
int SequenceLength(unsigned char lead, std::uint32_t& code) {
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

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        std::uint32_t code = 0;
        const int length = SequenceLength(*p, code);
        if (length == 0 || end - p < length) {
            return false;
        }
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (p[i] & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        p += length;
    }
    return true;
}
