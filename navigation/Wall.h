#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

// A wall the character cannot walk through: touching it stops the character and puts it back.
class Wall : public platform::Component {
public:
    platform::Vec2 stopPosition;

    // Stops the character and moves it to the stop position, on every step of the contact.
    void OnCollisionStay(platform::Collider2D& other) override;
};
