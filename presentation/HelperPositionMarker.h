#pragma once

#include "platform/component.h"

// Where the help figure shows up in a room: the figure stands at this object's world position,
// at this scale and sorting order. The first active marker among the loaded scenes counts.
class HelperPositionMarker : public platform::Component {
public:
    // The figure's x and y scale in this room.
    float scale = 1;
    // The sorting order of the figure's sprite in this room.
    int layerOrder = 0;
};
