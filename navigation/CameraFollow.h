#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

namespace platform {
class Camera;
}

// Eases the main camera towards the character within fixed bounds and its zoom towards
// maxSize; raises OnCameraHasMaxZoomSize once, when the zoom first arrives. Without a target the
// zoom still eases and the event still comes; only the follow is skipped.
class CameraFollow : public platform::Component {
public:
    // The screen shape the sizes are set for; other shapes scale them.
    static constexpr float kReferenceAspect = 1.7777778f;

    bool isEnabled = true;
    // Target orthographic size on a 16:9 screen; scaled on the first frame.
    float maxSize = 4;
    // Rate of both easings, per second.
    float followSpeed = 1;
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;
    // Added to the target's position.
    platform::Vec2 offset;
    // The object followed; the character when unset on the first frame.
    platform::Weak<platform::GameObject> target;
    // The zoom has reached maxSize; set once.
    bool isInPlace = false;
    platform::Event<CameraFollow> OnCameraHasMaxZoomSize;

    // How much larger than on a 16:9 screen the sizes are on this screen.
    static float ScreenFactor(int screenWidth, int screenHeight);

    void OnFirstFrame() override;
    void OnEndOfFrame() override;

protected:
    virtual void CameraHasMaxZoomSize() { OnCameraHasMaxZoomSize.Raise(); }

private:
    void Follow(const platform::GameObject& followed, float step);
};
