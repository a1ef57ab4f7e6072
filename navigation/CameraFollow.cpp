/*
 * Moves the camera towards its target and its zoom towards maxSize at the end of each frame.
 * OnFirstFrame first falls back to the agent as target and fits both sizes to the screen's shape.
 * When the zoom arrives, CameraHasMaxZoomSize is called, and isInPlace keeps it from being called
 * again.
 */
#include "navigation/CameraFollow.h"

#include "base/GlobalProperties.h"
#include "navigation/NavAgent.h"
#include "platform/engine.h"
#include "platform/render.h"

#include <algorithm>
#include <cmath>

float CameraFollow::ScreenFactor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        return 1;
    }
    const float screen = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // A screen half as wide in shape as the reference gives 2, which doubles the visible height
    // and so keeps the visible width.
    return std::abs(kReferenceAspect / screen);
}

void CameraFollow::OnFirstFrame() {
    if (!target) {
        if (NavAgent* agent = GlobalProperties::Agent()) {
            target = &agent->gameObject();
        }
    }
    const platform::Input& screen = platform::Pointer();
    const float factor = ScreenFactor(screen.screenWidth(), screen.screenHeight());
    if (auto* camera = gameObject().GetComponent<platform::Camera>()) {
        camera->orthographicSize *= factor;
    }
    // Scaled by the same factor as the starting size, so the zoom keeps its proportions.
    maxSize *= factor;
}

void CameraFollow::OnEndOfFrame() {
    auto* camera = gameObject().GetComponent<platform::Camera>();
    if (!isEnabled || camera == nullptr) {
        return;
    }
    const float step = static_cast<float>(platform::GameTime().deltaTime()) * followSpeed;
    const float size = camera->orthographicSize;
    // The last step lands exactly on maxSize, which the equality test below relies on. From 5 to
    // 5.3 with a step of 0.2, the size goes to 5.2 and then to 5.3.
    camera->orthographicSize =
        std::abs(maxSize - size) <= step ? maxSize : size + std::copysign(step, maxSize - size);
    if (const platform::GameObject* followed = target.get()) {
        Follow(*followed, step);
    }
    if (camera->orthographicSize == maxSize && !isInPlace) {
        isInPlace = true;
        CameraHasMaxZoomSize();
    }
}

void CameraFollow::Follow(const platform::GameObject& followed, float step) {
    const platform::Vec3 at = followed.transform().position();
    const platform::Vec3 from = transform().position();
    // The limits apply after the offset, and each minimum must not exceed its maximum, as
    // std::clamp requires. Depth stays the camera's own.
    const platform::Vec3 goal{std::clamp(at.x + offset.x, xMin, xMax),
                              std::clamp(at.y + offset.y, yMin, yMax), from.z};
    // The step is a share of the remaining distance: 0.05 covers 5% of it, so the camera slows as
    // it nears. The cap at 1 stops a long frame from overshooting.
    const float t = std::clamp(step, 0.0f, 1.0f);
    transform().SetPosition(from + (goal - from) * t);
}
