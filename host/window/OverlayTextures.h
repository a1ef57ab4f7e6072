#pragma once

#include "platform/geometry.h"
#include "platform/render.h"

#include <SDL.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The renderer's copies of the GUI pass's textures: each is uploaded when first drawn and again
// only when its pixels or the picture's gain change; a texture not drawn in a frame is let go.
class OverlayTextures {
public:
    OverlayTextures() = default;
    OverlayTextures(const OverlayTextures&) = delete;
    OverlayTextures& operator=(const OverlayTextures&) = delete;
    ~OverlayTextures();

    // The renderer's copy of the texture with every colour times `gain`, or null when the
    // renderer cannot make one. The renderer must stay the same for every call.
    SDL_Texture* Upload(SDL_Renderer* renderer,
                        const std::shared_ptr<const platform::Texture2D>& source, float gain);
    // Ends a frame: copies not drawn since the previous call are destroyed.
    void EndFrame();

private:
    struct Copy {
        std::weak_ptr<const platform::Texture2D> source;
        SDL_Texture* texture = nullptr;
        std::vector<Uint8> pixels;
        bool used = true;
    };

    std::map<const platform::Texture2D*, Copy> copies_;
};
