/*
 * Turns picture files into SDL textures and keeps them for as long as frames ask for them. Texture
 * answers from the cache, or has Load rasterise an SVG at the asked size or read another format at
 * its own, mirror it if asked and note whether it is opaque. An SVG's source is read once and
 * kept, since each new size needs it again. EndFrame belongs after each frame's drawing: it
 * destroys the textures not asked for since its last call.
 */
#include "host/window/ArtLibrary.h"

#include <SDL_image.h>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

bool IsSvg(const std::filesystem::path& file) {
    return file.extension() == ".svg";
}

// The surface mirrored left to right, as 32-bit pixels; the original is freed.
SDL_Surface* Mirrored(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
        // Whole 32-bit pixels are swapped, so the channels inside each keep their order. Rows are
        // found by pitch because they may be padded.
        std::reverse(row, row + rgba->w);
    }
    return rgba;
}

// Whether every pixel inside a two-pixel rim is opaque: the rasteriser softens a picture's
// outer edge even where its shapes fill it.
bool IsOpaque(SDL_Surface* surface) {
    if (surface->format->Amask == 0) {
        return true;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        // Unknown counts as not opaque, which keeps the alpha channel and so still draws
        // correctly.
        return false;
    }
    bool opaque = true;
    constexpr int kRim = 2;
    for (int y = kRim; y < rgba->h - kRim && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = kRim; x < rgba->w - kRim; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(rgba);
    return opaque;
}

} // namespace

ArtLibrary::~ArtLibrary() {
    for (auto& [key, entry] : textures_) {
        // Destroying an SDL renderer frees its textures too, so the library must go before the
        // renderer does.
        SDL_DestroyTexture(entry.art.texture);
    }
}

ArtLibrary::Art ArtLibrary::Texture(SDL_Renderer* renderer, const std::filesystem::path& file,
                                    int width, int height, bool mirrored) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    // A PNG has one texture whatever it is drawn at.
    const Key key = IsSvg(file) ? Key{file.string(), width, height, mirrored}
                                : Key{file.string(), 0, 0, mirrored};
    // An SVG drawn at 100x50 and at 200x100 takes two entries, a PNG one; a mirrored copy is an
    // entry of its own.
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        const std::string* source = IsSvg(file) ? SourceOf(file) : nullptr;
        // A failed load is stored as well, so a missing file is not tried again while every frame
        // asks for it.
        it = textures_.emplace(key, Entry{Load(renderer, file, source, width, height, mirrored)})
                 .first;
    }
    it->second.used = true;
    return it->second.art;
}

const std::string* ArtLibrary::SourceOf(const std::filesystem::path& file) {
    auto it = sources_.find(file.string());
    if (it == sources_.end()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty string stands for a file that could not be read; it is kept, so the disk is
        // asked once, and is returned as null.
        it = sources_.emplace(file.string(), in ? text.str() : std::string()).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

ArtLibrary::Art ArtLibrary::Load(SDL_Renderer* renderer, const std::filesystem::path& file,
                                 const std::string* svg, int width, int height, bool mirrored) {
    SDL_Surface* surface = nullptr;
    if (IsSvg(file)) {
        if (svg == nullptr) {
            // Sets SDL's error as a failed SDL call would, so the reason can be read the same way
            // for either format.
            SDL_SetError("cannot read \"%s\"", file.c_str());
            return {};
        }
        // The stream reads svg's own memory without copying it, and the SVG loader leaves it open,
        // hence the close below.
        SDL_RWops* stream = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
        surface = IMG_LoadSizedSVG_RW(stream, width, height);
        SDL_RWclose(stream);
    } else {
        surface = IMG_Load(file.c_str());
    }
    if (surface == nullptr) {
        return {};
    }
    if (mirrored) {
        surface = Mirrored(surface);
        if (surface == nullptr) {
            return {};
        }
    }
    const bool opaque = IsOpaque(surface);
    // Without an alpha channel the renderer picks a format without one: its copies are
    // straight row copies.
    if (opaque) {
        // If this conversion fails, the surface with its alpha channel is used instead.
        if (SDL_Surface* solid = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)) {
            SDL_FreeSurface(surface);
            surface = solid;
        }
    }
    Art art{SDL_CreateTextureFromSurface(renderer, surface), opaque};
    SDL_FreeSurface(surface);
    return art;
}

// A texture used in one frame and not in the next is destroyed at the end of that next frame.
// Clearing the mark makes every survivor prove its use again.
void ArtLibrary::EndFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.art.texture);
            it = textures_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
