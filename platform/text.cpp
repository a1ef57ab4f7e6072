/*
 * Turns logical-order UTF-8 into joined, visually ordered text, one line at a time. Each line is
 * decoded to code points, passed through FriBiDi and encoded again. The FriBiDi passes work in
 * place on one BidiLine and must keep their order: levels first, then shaping, which needs letters
 * beside their logical neighbours, and reordering last. Malformed bytes become replacement
 * characters, while a failure reported by FriBiDi throws GameError.
 */
#include "platform/text.h"

#include "platform/error.h"

#include <cstddef>
#include <fribidi.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

using CodePoints = std::vector<FriBidiChar>;

constexpr FriBidiChar kReplacement = 0xFFFD;
constexpr FriBidiChar kLastCodePoint = 0x10FFFF;

// byte_count is at least 1 even for malformed input, which is what makes DecodeUtf8's loop end.
struct DecodedChar {
    FriBidiChar code_point;
    std::size_t byte_count;
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsSurrogate(FriBidiChar code_point) {
    return code_point >= 0xD800 && code_point <= 0xDFFF;
}

// Length of a multi-byte sequence from its lead byte; zero for a byte that cannot lead one.
std::size_t SequenceLength(unsigned char lead) {
    // 0xC0 and 0xC1 are let through although they can only start overlong forms; DecodeOne's range
    // check turns them down, as C0 80 gives 0, below 0x80.
    if (lead >= 0xC0 && lead < 0xE0) {
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    return 0;
}

// The smallest code point that needs this many bytes; anything below is an overlong form.
FriBidiChar LowestForLength(std::size_t length) {
    constexpr FriBidiChar kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
    return kLowest[length];
}

// A malformed sequence yields U+FFFD for its first byte only, so decoding resyncs on the next.
DecodedChar DecodeOne(std::string_view bytes) {
    constexpr DecodedChar kMalformed{kReplacement, 1};
    // The view must not be empty. The cast keeps bytes from 0x80 up from becoming negative where
    // char is signed.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || length > bytes.size()) {
        return kMalformed;
    }
    // The shift leaves just the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. For D9 BE, 0x19 shifted by 6 is 0x640, and adding 0x3E gives U+067E.
    FriBidiChar code_point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte)) {
            return kMalformed;
        }
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    const bool well_formed = code_point >= LowestForLength(length) &&
                             code_point <= kLastCodePoint && !IsSurrogate(code_point);
    return well_formed ? DecodedChar{code_point, length} : kMalformed;
}

CodePoints DecodeUtf8(std::string_view bytes) {
    CodePoints code_points;
    code_points.reserve(bytes.size());
    while (!bytes.empty()) {
        const DecodedChar decoded = DecodeOne(bytes);
        code_points.push_back(decoded.code_point);
        bytes.remove_prefix(decoded.byte_count);
    }
    return code_points;
}

void AppendUtf8(std::string& out, FriBidiChar code_point) {
    const auto put = [&out](FriBidiChar byte) {
        out.push_back(static_cast<char>(byte));
    };
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
}

// One paragraph on its way from logical to visual order; FriBiDi's passes share these arrays.
struct BidiLine {
    // Members initialise in declaration order, so text must stay declared first: the other three
    // take their sizes from it after the move.
    explicit BidiLine(CodePoints logical)
        : text(std::move(logical)), length(static_cast<FriBidiStrIndex>(text.size())),
          types(text.size()), levels(text.size()) {}

    CodePoints text;
    FriBidiStrIndex length;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    // Asks for right-to-left even when a line opens with Latin letters; resolving the levels
    // writes back the direction that reordering then uses.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
};

void ResolveLevels(BidiLine& line) {
    fribidi_get_bidi_types(line.text.data(), line.length, line.types.data());
    std::vector<FriBidiBracketType> brackets(line.text.size());
    fribidi_get_bracket_types(line.text.data(), line.length, line.types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(line.types.data(), brackets.data(), line.length,
                                            &line.direction, line.levels.data()) == 0) {
        throw GameError("FriBiDi could not resolve embedding levels");
    }
}

// Mirroring comes with the shaping because the result is read left to right.
void ShapeJoinedLetters(BidiLine& line) {
    std::vector<FriBidiArabicProp> joining(line.text.size());
    fribidi_get_joining_types(line.text.data(), line.length, joining.data());
    fribidi_join_arabic(line.types.data(), line.length, line.levels.data(), joining.data());
    // Rewrites the text in place. A lam-alef pair becomes one ligature plus a fill character, so
    // the length stays the same and types and levels still match the text by index when it is
    // reordered.
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, line.levels.data(), line.length,
                  joining.data(), line.text.data());
}

void ReorderToVisual(BidiLine& line) {
    // The whole paragraph is reordered as a single line. Its logical start ends up at the right,
    // so wrapping the result later would put the end of the sentence on the first row.
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, line.types.data(), line.length, 0,
                             line.direction, line.levels.data(), line.text.data(), nullptr) == 0) {
        throw GameError("FriBiDi could not reorder a line");
    }
}

CodePoints ShapeLine(CodePoints logical) {
    if (logical.empty()) {
        return logical;
    }
    BidiLine line(std::move(logical));
    ResolveLevels(line);
    ShapeJoinedLetters(line);
    ReorderToVisual(line);
    // A ligature leaves a fill where its second letter was; the renderer would draw it as a box.
    std::erase(line.text, FRIBIDI_CHAR_FILL);
    return line.text;
}

void AppendShapedLine(std::string& out, std::string_view line) {
    for (const FriBidiChar code_point : ShapeLine(DecodeUtf8(line))) {
        AppendUtf8(out, code_point);
    }
}

} // namespace

std::string ShapeRtl(std::string_view utf8) {
    std::string shaped;
    // Only a starting size: a two-byte Arabic letter can become a three-byte presentation form, so
    // the result may outgrow it.
    shaped.reserve(utf8.size());
    for (std::size_t newline = utf8.find('\n'); newline != std::string_view::npos;
         newline = utf8.find('\n')) {
        AppendShapedLine(shaped, utf8.substr(0, newline));
        shaped.push_back('\n');
        utf8.remove_prefix(newline + 1);
    }
    AppendShapedLine(shaped, utf8);
    return shaped;
}

} // namespace platform
