#pragma once

#include "base/GlobalProperties.h"
#include "platform/component.h"

namespace platform {
class SpriteRenderer;
}

// A hidden drawing that fades in while the character holds the black light near it, heading
// the given way, and fades out otherwise.
class BlackLightAction : public platform::Component {
public:
    float appearSpeed = 5;
    float disappearSpeed = 15;
    // How close (2D) the character must be.
    float distance = 2;
    GlobalProperties::Direction agentDirection = GlobalProperties::Direction::Left;
    platform::Weak<platform::SpriteRenderer> spriteRenderer;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool Lit() const;
};
