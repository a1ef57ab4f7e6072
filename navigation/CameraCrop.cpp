/*
 * Works out the centred part of the screen that has the wanted shape and gives it to the camera,
 * each frame anew so that a changed screen size is followed.
 */
#include "navigation/CameraCrop.h"

#include "platform/engine.h"
#include "platform/render.h"

#include <algorithm>
#include <cmath>

platform::Rect CameraCrop::Viewport(float screenAspect, float wantedAspect) {
    if (std::abs(screenAspect - wantedAspect) < 1e-6f * std::max(screenAspect, wantedAspect)) {
        return {0, 0, 1, 1};
    }
    if (screenAspect > wantedAspect) {
        // For 16:9 on a 2:1 screen the width is about 0.889, with a bar of about 0.056 on each
        // side.
        const float width = wantedAspect / screenAspect;
        return {(1 - width) * 0.5f, 0, width, 1};
    }
    // For 16:9 on a 4:3 screen the height is 0.75, with bars of 0.125 above and below.
    const float height = screenAspect / wantedAspect;
    return {0, (1 - height) * 0.5f, 1, height};
}

void CameraCrop::OnFrame() {
    auto* camera = gameObject().GetComponent<platform::Camera>();
    if (camera == nullptr || targetAspect.y == 0) {
        return;
    }
    const platform::Input& screen = platform::Pointer();
    camera->viewport = Viewport(static_cast<float>(screen.screenWidth()) /
                                    static_cast<float>(screen.screenHeight()),
                                targetAspect.x / targetAspect.y);
}
