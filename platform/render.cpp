/*
 * Maps points between screen pixels and world space for an orthographic camera, stores texture
 * colors as bytes and collects GUI draws. The camera methods scale the viewport by the screen size
 * read from the input at each call, so nothing cached can go stale after a resize. Draws
 * accumulate in call order until the pass begins again.
 */
#include "platform/render.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
struct ViewportPixels {
    float x, y, width, height;
};

ViewportPixels PixelsOf(const Rect& viewport) {
    const Input& input = Pointer();
    const auto w = static_cast<float>(input.screenWidth());
    const auto h = static_cast<float>(input.screenHeight());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}
} // namespace

float Camera::aspect() const {
    const ViewportPixels px = PixelsOf(viewport);
    return px.height > 0 ? px.width / px.height : 1.0f;
}

Rect Camera::pixelRect() const {
    const ViewportPixels px = PixelsOf(viewport);
    return {px.x, px.y, px.width, px.height};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const ViewportPixels px = PixelsOf(viewport);
    const Vec3 eye = transform().position();
    // The pixel becomes a fraction of the viewport, then -1 to 1 around the eye. With a full 800 x
    // 600 viewport, size 5 and the eye at the origin, (800, 300) gives u = 1 and v = 0.5, so x is
    // about 6.67 and y is 0.
    const float u = px.width > 0 ? (screen.x - px.x) / px.width : 0.5f;
    const float v = px.height > 0 ? (screen.y - px.y) / px.height : 0.5f;
    return {eye.x + (u * 2 - 1) * orthographicSize * aspect(),
            eye.y + (v * 2 - 1) * orthographicSize, eye.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const ViewportPixels px = PixelsOf(viewport);
    const Vec3 eye = transform().position();
    const float halfWidth = orthographicSize * aspect();
    // Inverts ScreenToWorldPoint; a view of no extent maps to the viewport's middle instead of
    // dividing by zero.
    const float u = halfWidth != 0 ? ((world.x - eye.x) / halfWidth + 1) / 2 : 0.5f;
    const float v = orthographicSize != 0 ? ((world.y - eye.y) / orthographicSize + 1) / 2 : 0.5f;
    return {px.x + u * px.width, px.y + v * px.height};
}

Camera* Camera::main() {
    for (GameObject* object : Scenes().FindGameObjectsWithTag("MainCamera")) {
        if (auto* camera = object->GetComponent<Camera>(); camera && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

namespace {
std::uint8_t ToByte(float channel) {
    // Clamping would let NaN through, and rounding NaN to an integer has no defined result.
    if (std::isnan(channel)) {
        return 0;
    }
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float FromByte(std::uint8_t channel) {
    return static_cast<float>(channel) / 255.0f;
}
} // namespace

// The buffer is sized from the clamped members, so width_ and height_ must stay declared before
// pixels_.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              Pixel{0, 0, 0, 0}) {}

std::size_t Texture2D::IndexOf(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[IndexOf(x, y)] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Texture2D::GetPixel(int x, int y) const {
    const Pixel& p = pixels_[IndexOf(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1))];
    return {FromByte(p.r), FromByte(p.g), FromByte(p.b), FromByte(p.a)};
}

void GuiPass::DrawTexture(Rect screen, std::shared_ptr<const Texture2D> texture) {
    // Null is dropped here, so no entry in the list lacks a texture.
    if (texture) {
        draws_.push_back({screen, std::move(texture)});
    }
}

} // namespace platform
