#pragma once

#include "platform/component.h"

// Draws the character behind or in front of an obstacle by its height against the obstacle's.
class NavObstacleMask : public platform::Component {
public:
    platform::Weak<platform::GameObject> obstacle;
    float threshold = 0.5f;
    int behindLayerOrder = 0;
    int inFrontLayerOrder = 0;

    // Writes the character's draw order for its side of the obstacle.
    void OnFrame() override;
};
