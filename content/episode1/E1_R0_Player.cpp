/*
 * Answers the events of the hanging character's clips: most become sounds, while the grab of the
 * knife also changes the inventory and the room's state. The knife, rope, footstep and fall
 * handlers check isEnabled, which E1_R0_Gameplay clears when the cut-scene ends. The rope and
 * footstep sounds also need an animator that isn't in transition.
 */
#include "content/episode1/E1_R0_Player.h"

#include "base/GlobalProperties.h"
#include "content/episode1/Room1Setting.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"

void E1_R0_Player::SwingPick_end() {
    if (!isEnabled) {
        return;
    }
    RoomScript::SetShown(platform::Scenes().Find("TapIconContainer"), false);
    if (knife != nullptr) {
        // Zero scale hides the knife without deactivating or destroying it, so its Item is still
        // there for AddItem.
        knife->transform().localScale = platform::Vec3::Zero();
        InventoryManager* inventory = GlobalProperties::Inventory();
        if (auto* item = knife->GetComponent<Item>(); item != nullptr && inventory != nullptr) {
            inventory->AddItem(*item);
        }
    }
    AudioManager::PlayIfLoaded("FX_Pickup", false);
    if (Room1Setting* room = Room1Setting::Find()) {
        // Stands outside the knife check, so the room records the step even when no knife object
        // is set.
        room->SetState(Room1Setting::kKnifeTaken);
    }
}

// While two states blend, the clips of both can send events; waiting for a steady animator keeps
// their sounds from overlapping. With no player or no animator the answer is false and the sounds
// stay off.
bool E1_R0_Player::PlayerSteady() const {
    const auto* animator = player != nullptr ? player->GetComponent<platform::Animator>() : nullptr;
    return animator != nullptr && !animator->IsInTransition();
}

void E1_R0_Player::Swing_Start() {
    if (isEnabled && PlayerSteady()) {
        AudioManager::PlayIfLoaded("FX_Rope", false);
    }
}

void E1_R0_Player::FootOnGround() {
    if (isEnabled && PlayerSteady()) {
        AudioManager::PlayIfLoaded("FX_Footstep", false);
    }
}

// Leaves PlayerSteady out, so the impact is heard even when it comes during a transition.
void E1_R0_Player::FallingCollide() {
    if (isEnabled) {
        AudioManager::PlayIfLoaded("FX_Fall", false);
    }
}

bool E1_R0_Player::ReceiveAnimationEvent(std::string_view functionName) {
    // The strings are the names the clips send, so their spelling has to stay, including the
    // lower-case "fallingend".
    return platform::CallAnimationEvent(*this, functionName,
                                        {{"SwingPick_end", &E1_R0_Player::SwingPick_end},
                                         {"Swing_Start", &E1_R0_Player::Swing_Start},
                                         {"FootOnGround", &E1_R0_Player::FootOnGround},
                                         {"FallingCollide", &E1_R0_Player::FallingCollide},
                                         {"fallingend", &E1_R0_Player::fallingend}});
}
