#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// Draws the game's texts: Latin with Noto Sans, Arabic letters (the Persian strings arrive
// shaped, in visual order) with Noto Sans Arabic, arrows and symbols with Noto Sans Math and
// Symbols 2; each code point with the first face that has it. A text with Arabic letters is
// right-aligned and wrapped from its visual end.
class TextPainter {
public:
    // The faces' folder: $TARROWDEN_FONT_DIR, else Debian's fonts-noto-core folder.
    static std::filesystem::path DefaultFontDir();

    // Checks that every face is in the folder; throws std::runtime_error naming a missing one.
    explicit TextPainter(std::filesystem::path fontDir = DefaultFontDir());
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    ~TextPainter();

    // The code points of the text that no face can show (line breaks excepted).
    std::vector<char32_t> MissingGlyphs(std::string_view utf8);
    // Whether the text holds Arabic letters, so it reads right to left.
    static bool IsRightToLeft(std::string_view utf8);
    // Draws the text inside the box (renderer pixels, y down; a painter keeps its textures, so it
    // draws on one renderer only), wrapped to its width, the lines
    // centred vertically; `centred` centres left-to-right lines instead of starting them left.
    void Draw(SDL_Renderer* renderer, std::string_view utf8, SDL_Rect box, int pixelSize,
              SDL_Color colour, bool centred = false);
    // The lines Draw shows, top to bottom, for a box of that width: words go to a line while it
    // fits; a right-to-left text's first line holds its last words (its visual end).
    std::vector<std::string> Lines(std::string_view utf8, int width, int pixelSize);
    // Ends a frame: texts not drawn since the previous call are forgotten.
    void EndFrame();

private:
    static constexpr std::size_t kFaces = 4;
    using Faces = std::array<TTF_Font*, kFaces>;
    struct Run {
        std::size_t face;
        std::string_view text;
    };
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = true;
    };
    using LabelKey = std::tuple<std::size_t, int, std::string>;

    Faces& FacesOfSize(int pixelSize);
    std::vector<Run> Runs(std::string_view utf8, Faces& faces) const;
    int Width(std::string_view utf8, Faces& faces);
    std::vector<std::string> Wrap(std::string_view paragraph, int width, bool rightToLeft,
                                  Faces& faces);
    void DrawLine(SDL_Renderer* renderer, std::string_view line, int x, int y, int pixelSize,
                  SDL_Color colour);
    Label& LabelOf(SDL_Renderer* renderer, const Run& run, int pixelSize);

    std::array<std::filesystem::path, kFaces> paths_;
    std::map<int, Faces> faces_;
    std::map<LabelKey, Label> labels_;
};
