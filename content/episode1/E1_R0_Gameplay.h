#pragma once

#include "platform/animation.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

#include <memory>

// The playable rope cut-scene of room 1: the character hangs, swipes swing her until she grabs
// the knife, a tap on the rope cuts it, she falls and play switches to point-and-click.
class E1_R0_Gameplay : public platform::Component {
public:
    // Where the character hangs on a new game.
    static constexpr platform::Vec3 kHangingPosition{7.05f, -1.3f, 0};

    // The hanging character (with its animator and E1_R0_Player).
    platform::GameObject* player = nullptr;
    // The rope left hanging after the cut; hidden until the fall.
    platform::GameObject* rope = nullptr;
    float fallSpeed = 2;
    platform::Vec2 fallPosition;
    std::shared_ptr<const platform::AnimatorController> cutSceneController;
    std::shared_ptr<const platform::AnimatorController> gamePlayController;
    // The cut-scene reacts to input and to its states.
    bool isEnabled = true;
    // The rope's scale, remembered while it is hidden.
    platform::Vec3 ropeScale = platform::Vec3::One();

    // Puts the character on the rope (room 1 state 4 false).
    void EnablePlayableCutScene();
    // Ends the cut-scene for good: state 4 true (a milestone the first time), play control back,
    // this object inactive.
    void DisablePlayableCutScene();

    // The fall towards fallPosition and the switch to play.
    void OnFrame() override;

private:
    void SetSwingSpeed(float speed) const;
    platform::Animator* PlayerAnimator() const;
    void HideRopeSlot() const;
    static void SwitchAgent(bool on);
};
