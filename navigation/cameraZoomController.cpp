/*
 * Records the main camera's position, aspect and size, then derives a new size or offset from
 * those readings. Without a main camera the fields keep their defaults.
 */
#include "navigation/cameraZoomController.h"

#include "platform/render.h"

void cameraZoomController::OnFirstFrame() {
    platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return;
    }
    initialPosition = camera->transform().position();
    initialAspect = camera->aspect();
    initialSize = camera->orthographicSize;
    initialWidth = initialAspect * initialSize;
    const float aspect = camera->aspect();
    const auto adapt = static_cast<float>(adaptPosition);
    if (maintainWidth) {
        // Size is width over aspect: size 5 at aspect 1.6 records a width of 8, and 8 / 1.6 gives
        // 5 again, so the rise is 0.
        camera->orthographicSize = initialWidth / aspect;
        const float rise = (initialSize - camera->orthographicSize) * adapt;
        camera->transform().SetPosition(initialPosition + platform::Vec3{0, rise, -10});
    } else {
        const float size = camera->orthographicSize;
        // The sideways counterpart: the difference between the recorded and the present width,
        // scaled by adaptPosition.
        const float shift = (initialAspect * size - aspect * size) * adapt;
        camera->transform().SetPosition(initialPosition + platform::Vec3{shift, 0, -10});
    }
}
