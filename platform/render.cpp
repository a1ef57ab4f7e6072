#include "platform/render.h"

#include "platform/engine.h"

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

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const ViewportPixels px = PixelsOf(viewport);
    const Vec3 eye = transform().position();
    const float u = px.width > 0 ? (screen.x - px.x) / px.width : 0.5f;
    const float v = px.height > 0 ? (screen.y - px.y) / px.height : 0.5f;
    return {eye.x + (u * 2 - 1) * orthographicSize * aspect(),
            eye.y + (v * 2 - 1) * orthographicSize, eye.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const ViewportPixels px = PixelsOf(viewport);
    const Vec3 eye = transform().position();
    const float halfWidth = orthographicSize * aspect();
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

} // namespace platform
