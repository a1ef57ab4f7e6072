#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

// Adjusts the main camera once, on its first frame, to keep its visible width (or height) and
// moves it 10 units back. The aspect does not change within that frame, so only the move shows.
class cameraZoomController : public platform::Component {
public:
    bool maintainWidth = true;
    // Multiplies the position correction; set per scene.
    int adaptPosition = 0;
    // The main camera as found on the first frame.
    platform::Vec3 initialPosition;
    float initialAspect = 1;
    float initialSize = 0;
    float initialWidth = 0;

    void OnFirstFrame() override;
};
