#pragma once

#include <SDL.h>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

// The renderer's textures of the episode's picture files. An SVG is rasterised at the exact
// pixel size it is drawn at, so the software renderer copies it without scaling; a PNG is
// loaded once and scaled. A texture not drawn in a frame is let go at its end.
class ArtLibrary {
public:
    ArtLibrary() = default;
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;
    ~ArtLibrary();

    struct Art {
        SDL_Texture* texture = nullptr;
        // Every pixel opaque: drawn without blending, which the software renderer does pixel
        // by pixel.
        bool opaque = false;
    };

    // The file's texture for a drawing of that size, mirrored left to right when asked, or a
    // null texture when it cannot be read (the reason goes to SDL's error). The renderer must
    // stay the same for every call.
    Art Texture(SDL_Renderer* renderer, const std::filesystem::path& file, int width, int height,
                bool mirrored = false);
    void EndFrame();

private:
    struct Entry {
        Art art;
        bool used = true;
    };
    using Key = std::tuple<std::string, int, int, bool>;

    static Art Load(SDL_Renderer* renderer, const std::filesystem::path& file,
                    const std::string* svg, int width, int height, bool mirrored);
    const std::string* SourceOf(const std::filesystem::path& file);

    std::map<Key, Entry> textures_;
    // Each SVG's text, read once; a file that could not be read maps to nothing.
    std::map<std::string, std::string> sources_;
};
