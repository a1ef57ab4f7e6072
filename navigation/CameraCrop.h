#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

// Letterboxes or pillarboxes its camera's picture to a fixed aspect ratio, every frame.
class CameraCrop : public platform::Component {
public:
    // The aspect ratio shown, as width and height.
    platform::Vec2 targetAspect{16, 9};

    // The viewport that shows targetAspect centred on a screen of that shape.
    static platform::Rect Viewport(float screenAspect, float wantedAspect);

    void OnFrame() override;
};
