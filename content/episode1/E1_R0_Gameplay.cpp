/*
 * Runs the rope cut-scene with the character's animator as its state machine: the input handlers
 * only feed it a "Speed", and OnFrame reads the current state back to move the fall and to end the
 * scene. EnablePlayableCutScene comes first; it stops the agent, puts the character in place and
 * hides the loose rope. DisablePlayableCutScene records the end in the room, installs the play
 * controller and wakes the agent. OnFrame calls it at the tagged state, but it can also be called
 * directly.
 */
#include "content/episode1/E1_R0_Gameplay.h"

#include "base/GlobalProperties.h"
#include "content/episode1/E1_R0_Player.h"
#include "content/episode1/Room1Setting.h"
#include "input/ClickDetector.h"
#include "inventory/InventoryButton.h"
#include "inventory/UsingSlot.h"
#include "navigation/NavAgent.h"
#include "navigation/Player.h"
#include "platform/engine.h"
#include "platform/skeleton.h"

#include <algorithm>

namespace {
constexpr const char* kFall = "Fall";
constexpr const char* kSwitchToGameplay = "SwitchToGameplay";
} // namespace

void E1_R0_Gameplay::SwitchAgent(bool on) {
    if (NavAgent* agent = GlobalProperties::Agent()) {
        agent->isEnabled = on;
    }
}

platform::Animator* E1_R0_Gameplay::PlayerAnimator() const {
    return player != nullptr ? player->GetComponent<platform::Animator>() : nullptr;
}

// The "Rope" slot is part of the character's skeleton and separate from the rope object, which
// OnFrame shows at the same moment as this one disappears.
void E1_R0_Gameplay::HideRopeSlot() const {
    auto* skeleton =
        player != nullptr ? player->GetComponent<platform::SkeletonAnimation>() : nullptr;
    if (skeleton != nullptr) {
        SetSlotState(*skeleton, "Rope", false);
    }
}

void E1_R0_Gameplay::EnablePlayableCutScene() {
    if (NavAgent* agent = GlobalProperties::Agent()) {
        // The controller goes to the agent's animator, whereas OnFrame and SetSwingSpeed work on
        // the animator of player.
        if (platform::Animator* animator = agent->animator()) {
            animator->SetController(cutSceneController);
        }
        if (auto* character = agent->gameObject().GetComponent<Player>()) {
            character->ShowBackPack(false);
        }
    }
    if (InventoryButton* button = GlobalProperties::InventoryButton()) {
        button->Hide();
    }
    if (platform::GameObject* slot = GlobalProperties::UsingSlotGameObject()) {
        if (auto* usingSlot = slot->GetComponent<UsingSlot>()) {
            usingSlot->Hide();
        }
    }
    if (player != nullptr) {
        player->transform().SetPosition(kHangingPosition);
    }
    if (rope != nullptr) {
        // The scale must be stored before it is zeroed, since OnFrame restores it at the fall.
        // Call this once per hanging: a second call while the rope is hidden would remember zero,
        // and the rope would stay invisible.
        ropeScale = rope->transform().localScale;
        rope->transform().localScale = platform::Vec3::Zero();
    }
    SwitchAgent(false);
    ClickDetector* detector = GlobalProperties::ClickDetector();
    // The scene is fully set up by now; without a detector only the swinging is missing.
    if (detector == nullptr) {
        return;
    }
    // Swipes to either side give the same speed of 1, so the direction doesn't matter. The end of
    // a swipe or of a click brings it back to 0.
    Listen(detector->SwipeLeftWithoutLockPermission, [this] { SetSwingSpeed(1); });
    Listen(detector->SwipeRightWithoutLockPermission, [this] { SetSwingSpeed(1); });
    Listen(detector->SwipeEnd, [this] { SetSwingSpeed(0); });
    Listen(detector->ClickEndWithoutLockPermission, [this](platform::Vec2) { SetSwingSpeed(0); });
}

// The swipe handlers stay subscribed while the room lasts; once the cut-scene's object is
// inactive they do nothing.
void E1_R0_Gameplay::SetSwingSpeed(float speed) const {
    if (!isEnabled || !isActiveAndEnabled()) {
        return;
    }
    if (platform::Animator* animator = PlayerAnimator()) {
        animator->SetFloat("Speed", speed);
    }
}

void E1_R0_Gameplay::OnFrame() {
    platform::Animator* animator = PlayerAnimator();
    // During a transition neither the fall nor the switch to play is handled, so both wait until
    // their state has been fully entered.
    if (!isEnabled || animator == nullptr || animator->IsInTransition()) {
        return;
    }
    // This block runs on each frame of the fall. Showing the rope and hiding the slot again
    // changes nothing, so no flag for the first frame is needed.
    if (animator->currentStateName() == kFall) {
        if (rope != nullptr) {
            rope->transform().localScale = ropeScale;
        }
        HideRopeSlot();
        const platform::Vec3 at = player->transform().position();
        // Each frame covers the share t of the distance still left, so the fall slows towards its
        // end. With fallSpeed 2 and a frame of 0.02 s, t is 0.04 and a gap of 1 unit shrinks to
        // 0.96. A frame of 0.5 s or longer is clamped to 1 and lands exactly on fallPosition
        // instead of shooting past it.
        const float t = std::clamp(static_cast<float>(platform::GameTime().deltaTime()) * fallSpeed,
                                   0.0f, 1.0f);
        player->transform().SetPosition(
            {at.x + (fallPosition.x - at.x) * t, at.y + (fallPosition.y - at.y) * t, 0});
    }
    if (animator->IsCurrentStateTagged(kSwitchToGameplay)) {
        SwitchAgent(true);
        if (Room1Setting* room = Room1Setting::Find()) {
            room->cutScenestate = 1;
        }
        DisablePlayableCutScene();
    }
}

void E1_R0_Gameplay::DisablePlayableCutScene() {
    if (Room1Setting* room = Room1Setting::Find()) {
        const RoomState* done = room->State(Room1Setting::kCutSceneDone);
        // Read before SetState, because afterwards a first finish could no longer be told from a
        // repeated one. A missing state counts as not the first time, so nothing is saved.
        const bool firstTime = done != nullptr && !done->IsChanged;
        room->SetState(Room1Setting::kCutSceneDone);
        if (firstTime) {
            // Saved after SetState, so the milestone already holds the finished cut-scene.
            room->MilestoneSave();
        }
    }
    if (NavAgent* agent = GlobalProperties::Agent()) {
        if (platform::Animator* animator = agent->animator()) {
            animator->SetController(gamePlayController);
        }
        agent->isEnabled = true;
    }
    // The rope belongs to the hanging clips; the character never hangs in play.
    HideRopeSlot();
    if (player != nullptr) {
        if (auto* hanging = player->GetComponent<E1_R0_Player>()) {
            // With this flag down, E1_R0_Player ignores the knife, rope, footstep and fall events
            // of later clips.
            hanging->isEnabled = false;
        }
    }
    // Kept for last, once the room, the agent and the character are all ready for play.
    gameObject().SetActive(false);
}
