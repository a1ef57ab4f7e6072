/*
 * Keeps one renderer texture for each source texture drawn, so unchanged pixels are not sent
 * again. Upload finds or creates the copy and marks it used; EndFrame destroys the unmarked ones
 * and clears the marks for the next frame. EndFrame therefore has to come after all of a frame's
 * Upload calls.
 */
#include "host/window/OverlayTextures.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping comes first because a gain can push a channel past 1: 0.8 at gain 2 is 1.6, which would
// make 408 and wrap to 152 in a byte, but becomes 255.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

// The texture's pixels as the renderer takes them: rows top-down (the texture's run bottom-up),
// each colour times the gain.
std::vector<Uint8> RendererPixels(const platform::Texture2D& source, float gain) {
    std::vector<Uint8> pixels;
    pixels.reserve(static_cast<std::size_t>(source.width() * source.height()) * 4);
    // Starting at the last row turns the picture over: a texture 2 high gives row 1, then row 0.
    // The gain leaves alpha alone, so brightness does not alter how see-through a pixel is.
    for (int y = source.height() - 1; y >= 0; --y) {
        for (int x = 0; x < source.width(); ++x) {
            const platform::Color c = source.GetPixel(x, y);
            pixels.insert(pixels.end(), {ToByte(c.r * gain), ToByte(c.g * gain), ToByte(c.b * gain),
                                         ToByte(c.a)});
        }
    }
    return pixels;
}

} // namespace

// Must run before the renderer is destroyed, because SDL frees a renderer's textures along with
// it.
OverlayTextures::~OverlayTextures() {
    for (auto& [key, copy] : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
}

SDL_Texture* OverlayTextures::Upload(SDL_Renderer* renderer,
                                     const std::shared_ptr<const platform::Texture2D>& source,
                                     float gain) {
    Copy& copy = copies_[source.get()];
    copy.used = true;
    // A new texture may sit where a destroyed one was: its copy is stale.
    if (copy.texture != nullptr && copy.source.lock() != source) {
        SDL_DestroyTexture(copy.texture);
        copy = Copy{};
    }
    if (copy.texture == nullptr) {
        copy.source = source;
        copy.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         source->width(), source->height());
        // The entry stays without a texture, so the next call for this source tries again.
        if (copy.texture == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    }
    // The pixels are rebuilt on every call, since the source can be repainted in place. A fresh
    // copy holds no pixels, so its first comparison differs and uploads.
    std::vector<Uint8> pixels = RendererPixels(*source, gain);
    if (pixels != copy.pixels) {
        SDL_UpdateTexture(copy.texture, nullptr, pixels.data(), source->width() * 4);
        copy.pixels = std::move(pixels);
    }
    return copy.texture;
}

void OverlayTextures::EndFrame() {
    // A copy survives the frame it was drawn in and goes at the end of the first frame without it.
    // erase returns the next entry, so only the other branch advances.
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = copies_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
