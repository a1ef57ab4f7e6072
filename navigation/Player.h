#pragma once

#include "inventory/ItemInstance.h"
#include "platform/animation.h"
#include "platform/component.h"
#include "platform/routine.h"

#include <string_view>

namespace platform {
class SkeletonAnimation;
}

// Shows or hides a slot of a skeleton by its colour's alpha (1 or 0), keeping red, green and
// blue; nothing when the skeleton has no such slot.
void SetSlotState(platform::SkeletonAnimation& skeleton, std::string_view slot, bool isActive);

// The player character's presentation, beside its NavAgent: what the left hand holds, the
// backpack on its back, the game-over sequence and the van's drive.
class Player : public platform::Component, public platform::AnimationEventReceiver {
public:
    static constexpr float kGameOverSeconds = 4;

    bool hasBlackLight = false;
    // Set when the game-over sequence starts; a second GameOver is then ignored.
    bool gameIsOver = false;
    // Room 3's animated van, driven off when the character reaches its door.
    platform::Weak<platform::GameObject> vanAnimated;

    // Shows (alpha 1) or hides the slots "BackPack", "BackPackBandLeft" and "BackPackBandRight".
    void ShowBackPack(bool state);
    // The left hand holds the black light ("backhanduvlight") or nothing ("HandLeft").
    void ShowBlackLight(bool state);
    void EmptyHand();
    // Stops the character, locks input, cries out, and after 4 s loads "E1_GameOver". Doors and
    // room sensors change no room meanwhile.
    void GameOver();
    // Sets the van's trigger "Drive", if there is a van.
    void OnReachCarDoor();

    bool ReceiveAnimationEvent(std::string_view functionName) override;
    void OnFirstFrame() override;
    // The hand shows the black light exactly while it is the item in use; the game over keeps
    // input locked.
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void UsingSlot_UsingItem(const ItemInstance& item);
    void UsingSlot_ItemCleared();
    platform::SkeletonAnimation* Skeleton() const;
    platform::Routine GameOverRoutine();
};
