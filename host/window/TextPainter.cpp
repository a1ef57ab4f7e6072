/*
 * Draws mixed-script UTF-8 text by cutting it into runs that one font face can show and blitting a
 * cached texture per run. Draw splits the text into paragraphs and wraps them into lines; each
 * line becomes runs, and each run a label looked up by face, size and text. Lines and Draw measure
 * with the same faces and run splitting, so what was wrapped to fit is also placed by that width.
 * Fonts are opened per pixel size on first use and stay open until destruction, while label
 * textures live only as long as they are drawn between two EndFrame calls.
 */
#include "host/window/TextPainter.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// In the order a code point looks for its glyph: Latin, Arabic, then arrows and other symbols.
constexpr const char* kFaceFiles[] = {"NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf",
                                      "NotoSansMath-Regular.ttf", "NotoSansSymbols2-Regular.ttf"};
constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `at` and its length in bytes; a malformed byte reads as U+FFFD.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Above 0x7F the lead byte gives the length: 0xC3 means 2 bytes, 0xE2 means 3, 0xF0 means 4.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Refuses continuation bytes and the overlong leads 0xC0 and 0xC1, leads beyond U+10FFFF, and
    // sequences cut off by the end of the text. The reported length of 1 makes the caller resume
    // at the very next byte, so a valid character after a bad byte is still found.
    if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4 || at + length > text.size())) {
        return {kReplacement, 1};
    }
    // The mask keeps the payload bits of the lead: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4. For
    // the bytes C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {kReplacement, 1};
        }
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

// Covers the Arabic block, its supplement and both presentation form blocks; shaped strings use
// the latter. Digits and punctuation inside these blocks count too.
bool IsArabicLetter(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Returns at least one part: an empty text gives one empty part, and doubled separators give empty
// parts between them. The parts are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // Without a further separator `end` is npos, and substr cuts the huge count down to the
        // rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Joins the words in [first, last) with single spaces. Empty words from doubled spaces bring those
// spaces back, so "a  b" survives a split and a join.
std::string Joined(const std::vector<std::string_view>& words, std::size_t first,
                   std::size_t last) {
    std::string line;
    for (std::size_t i = first; i < last; ++i) {
        line += (i == first ? "" : " ");
        line += words[i];
    }
    return line;
}

} // namespace

// An empty variable counts as unset; otherwise the faces would be looked for relative to the
// working directory.
std::filesystem::path TextPainter::DefaultFontDir() {
    const char* dir = std::getenv("TARROWDEN_FONT_DIR");
    return dir != nullptr && *dir != '\0' ? dir : "/usr/share/fonts/truetype/noto";
}

TextPainter::TextPainter(std::filesystem::path fontDir) {
    for (std::size_t i = 0; i < kFaces; ++i) {
        paths_[i] = fontDir / kFaceFiles[i];
        // Checking the files up front reports a missing font at construction instead of at the
        // first text drawn. It also comes before TTF_Init, so this throw leaves nothing to shut
        // down.
        if (!std::filesystem::is_regular_file(paths_[i])) {
            throw std::runtime_error("no font " + paths_[i].string() +
                                     " (Debian: apt-get install fonts-noto-core)");
        }
    }
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

// Must run while the renderer still exists, because destroying a renderer frees its textures too.
// The fonts are closed before TTF_Quit, which they depend on.
TextPainter::~TextPainter() {
    for (auto& [key, label] : labels_) {
        SDL_DestroyTexture(label.texture);
    }
    for (auto& [size, faces] : faces_) {
        for (TTF_Font* face : faces) {
            TTF_CloseFont(face);
        }
    }
    TTF_Quit();
}

// Opens all the faces of a size on its first request and returns the same set afterwards. Map
// entries do not move, so a caller may keep the reference while other sizes are added.
TextPainter::Faces& TextPainter::FacesOfSize(int pixelSize) {
    auto [it, added] = faces_.try_emplace(pixelSize);
    if (added) {
        for (std::size_t i = 0; i < kFaces; ++i) {
            it->second[i] = TTF_OpenFont(paths_[i].c_str(), pixelSize);
            if (it->second[i] == nullptr) {
                throw std::runtime_error("cannot open the font " + paths_[i].string() + ": " +
                                         TTF_GetError());
            }
        }
    }
    return it->second;
}

std::vector<char32_t> TextPainter::MissingGlyphs(std::string_view utf8) {
    // Any size would do here, since the code points a face provides do not depend on it.
    Faces& faces = FacesOfSize(16);
    std::vector<char32_t> missing;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [decoded, length] = DecodeAt(utf8, at);
        const char32_t c = decoded;
        at += length;
        const bool shown = c == '\n' || std::any_of(faces.begin(), faces.end(), [c](TTF_Font* f) {
                               return TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
                           });
        if (!shown) {
            // A code point is listed once per occurrence, so repeats in the text are repeats in
            // the result.
            missing.push_back(c);
        }
    }
    return missing;
}

bool TextPainter::IsRightToLeft(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, length] = DecodeAt(utf8, at);
        if (IsArabicLetter(c)) {
            return true;
        }
        at += length;
    }
    return false;
}

// Cuts a line into contiguous runs that together cover all of it. The runs are views into `utf8`,
// which must outlive them.
std::vector<TextPainter::Run> TextPainter::Runs(std::string_view utf8, Faces& faces) const {
    std::vector<Run> runs;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, length] = DecodeAt(utf8, at);
        std::size_t face = 0;
        // Stops at the last face without asking it, so a code point that no face has is still
        // given a face and drawn as whatever that one shows for it.
        while (face + 1 < kFaces && TTF_GlyphIsProvided32(faces[face], c) == 0) {
            ++face;
        }
        // A space belongs to the run it sits in, so words of one script stay one run.
        if (!runs.empty() && (runs.back().face == face || c == ' ')) {
            // Extends the run to the end of the current code point: a run starting at byte 4, with
            // a 2-byte character at 9, becomes the 7 bytes from 4 to 10.
            runs.back().text = utf8.substr(runs.back().text.data() - utf8.data(),
                                           at + length - (runs.back().text.data() - utf8.data()));
        } else {
            runs.push_back({face, utf8.substr(at, length)});
        }
        at += length;
    }
    return runs;
}

int TextPainter::Width(std::string_view utf8, Faces& faces) {
    int total = 0;
    for (const Run& run : Runs(utf8, faces)) {
        int width = 0;
        // SDL_ttf wants a terminated string, and a run is only a view into a longer one, hence the
        // copy.
        TTF_SizeUTF8(faces[run.face], std::string(run.text).c_str(), &width, nullptr);
        total += width;
    }
    return total;
}

std::vector<std::string> TextPainter::Wrap(std::string_view paragraph, int width, bool rightToLeft,
                                           Faces& faces) {
    const std::vector<std::string_view> words = Split(paragraph, ' ');
    std::vector<std::string> lines;
    // Left to right: each line takes words from the front; right to left (visual order), the
    // reading starts at the end, so each line takes words from the back.
    std::size_t first = 0;
    std::size_t last = words.size();
    while (first < last) {
        // A line takes at least one word even if that word is wider than the box, so the loop
        // always advances. An empty paragraph holds one empty word and so keeps its blank line.
        std::size_t taken = 1;
        while (taken < last - first) {
            // Measures the whole candidate line, spaces included. With five words and room for
            // three, left to right gives words 0-2 then 3-4; right to left gives words 2-4 then
            // 0-1.
            const std::string wider = rightToLeft ? Joined(words, last - taken - 1, last)
                                                  : Joined(words, first, first + taken + 1);
            if (Width(wider, faces) > width) {
                break;
            }
            ++taken;
        }
        if (rightToLeft) {
            lines.push_back(Joined(words, last - taken, last));
            last -= taken;
        } else {
            lines.push_back(Joined(words, first, first + taken));
            first += taken;
        }
    }
    return lines;
}

// Finds or renders the texture of a run. The text is rendered in white and the colour is left out
// of the key, so one texture serves every colour through the modulation in DrawLine.
TextPainter::Label& TextPainter::LabelOf(SDL_Renderer* renderer, const Run& run, int pixelSize) {
    auto [it, added] = labels_.try_emplace(LabelKey{run.face, pixelSize, std::string(run.text)});
    Label& label = it->second;
    label.used = true;
    if (added) {
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(FacesOfSize(pixelSize)[run.face], std::get<2>(it->first).c_str(),
                                   SDL_Color{255, 255, 255, 255});
        // If rendering fails, the label stays cached without a texture; DrawLine skips it, and it
        // is not retried until EndFrame drops it.
        if (surface != nullptr) {
            label.texture = SDL_CreateTextureFromSurface(renderer, surface);
            label.width = surface->w;
            label.height = surface->h;
            SDL_FreeSurface(surface);
        }
    }
    return label;
}

void TextPainter::DrawLine(SDL_Renderer* renderer, std::string_view line, int x, int y,
                           int pixelSize, SDL_Color colour) {
    const int ascent = TTF_FontAscent(FacesOfSize(pixelSize)[0]);
    for (const Run& run : Runs(line, FacesOfSize(pixelSize))) {
        Label& label = LabelOf(renderer, run, pixelSize);
        if (label.texture == nullptr) {
            continue;
        }
        // Faces differ in ascent: runs share the first face's baseline.
        const int top = y + ascent - TTF_FontAscent(FacesOfSize(pixelSize)[run.face]);
        const SDL_Rect where{x, top, label.width, label.height};
        SDL_SetTextureColorMod(label.texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(label.texture, colour.a);
        SDL_RenderCopy(renderer, label.texture, nullptr, &where);
        x += label.width;
    }
}

void TextPainter::Draw(SDL_Renderer* renderer, std::string_view utf8, SDL_Rect box, int pixelSize,
                       SDL_Color colour, bool centred) {
    if (utf8.empty() || pixelSize < 1) {
        return;
    }
    Faces& faces = FacesOfSize(pixelSize);
    // Decided once for the whole text, so a purely Latin line in a text with Arabic letters is
    // right-aligned as well.
    const bool rightToLeft = IsRightToLeft(utf8);
    const std::vector<std::string> lines = Lines(utf8, box.w, pixelSize);
    const int lineHeight = TTF_FontLineSkip(faces[0]);
    // Three lines of 20 in a box 100 high start 20 below its top. With more lines than fit the
    // offset turns negative, and the text sticks out evenly above and below.
    int y = box.y + (box.h - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        const int width = Width(line, faces);
        const int x = rightToLeft ? box.x + box.w - width
                      : centred   ? box.x + (box.w - width) / 2
                                  : box.x;
        DrawLine(renderer, line, x, y, pixelSize, colour);
        y += lineHeight;
    }
}

std::vector<std::string> TextPainter::Lines(std::string_view utf8, int width, int pixelSize) {
    Faces& faces = FacesOfSize(pixelSize);
    const bool rightToLeft = IsRightToLeft(utf8);
    std::vector<std::string> lines;
    for (std::string_view paragraph : Split(utf8, '\n')) {
        for (std::string& line : Wrap(paragraph, width, rightToLeft, faces)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Meant to follow all the drawing of a frame. A label drawn in one frame but not in the next is
// destroyed at the end of that next one; survivors have their mark cleared and must be drawn again
// to stay.
void TextPainter::EndFrame() {
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
