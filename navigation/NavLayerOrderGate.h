#pragma once

#include "platform/component.h"

// A trigger area that gives the character's renderer a draw order while the watched object
// passes through it; nothing is restored when it leaves.
class NavLayerOrderGate : public platform::Component {
public:
    int order = 0;
    // The watched object, a child of the character's renderer object.
    platform::Weak<platform::GameObject> layer;

    // Applies the order when the overlapping collider is the watched object's.
    void OnTriggerStay(platform::Collider2D& other) override;
};
