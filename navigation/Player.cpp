/*
 * Keeps the character's skeleton in step with the item in use and runs the game-over sequence. The
 * slot's events change the hand at once, and OnFrame sets it again each frame from what the slot
 * really holds. GameOver stops the agent, locks input, marks a game over as pending and starts a
 * routine that waits before loading the next scene. The pending flag lives in GlobalProperties,
 * outside this component, so OnDestroyed has to clear it.
 */
#include "navigation/Player.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "navigation/NavAgent.h"
#include "platform/engine.h"
#include "platform/skeleton.h"
#include "platform/text.h"
#include "presentation/AudioManager.h"

namespace {
constexpr const char* kHand = "HandLeft";
// The same text as the slot's name: "HandLeft" is both the slot and the attachment that shows it
// bare.
constexpr const char* kEmptyHand = "HandLeft";
constexpr const char* kBlackLightHand = "backhanduvlight";
constexpr const char* kBlackLight = "E1R8BlackLight";
constexpr const char* kBackPackSlots[] = {"BackPack", "BackPackBandLeft", "BackPackBandRight"};

// Items for which UsingSlot_UsingItem leaves the hand as it is; the next OnFrame still sets it
// from the slot's item.
bool KeepsHand(const std::string& serial) {
    return serial == "E1R1Crowbar" || serial == "E1R1Knife";
}

} // namespace

void SetSlotState(platform::SkeletonAnimation& skeleton, std::string_view slot, bool isActive) {
    if (const platform::SkeletonSlot* found = skeleton.FindSlot(slot)) {
        // Works on a copy of the current colour because SetColor takes a whole colour, not just an
        // alpha.
        platform::Color color = found->color;
        color.a = isActive ? 1.0f : 0.0f;
        skeleton.SetColor(slot, color);
    }
}

platform::SkeletonAnimation* Player::Skeleton() const {
    return gameObject().GetComponent<platform::SkeletonAnimation>();
}

void Player::ShowBackPack(bool state) {
    if (platform::SkeletonAnimation* skeleton = Skeleton()) {
        for (const char* slot : kBackPackSlots) {
            SetSlotState(*skeleton, slot, state);
        }
    }
}

void Player::ShowBlackLight(bool state) {
    if (platform::SkeletonAnimation* skeleton = Skeleton()) {
        skeleton->SetAttachment(kHand, state ? kBlackLightHand : kEmptyHand);
    }
}

void Player::EmptyHand() {
    ShowBlackLight(false);
}

void Player::OnFirstFrame() {
    platform::GameObject* slotObject = GlobalProperties::UsingSlotGameObject();
    auto* slot = slotObject != nullptr ? slotObject->GetComponent<UsingSlot>() : nullptr;
    // Without a using slot there is nothing to listen to; OnFrame copes by treating a missing slot
    // as no black light in use.
    if (slot == nullptr) {
        return;
    }
    Listen(slot->UsingItem, [this](const ItemInstance& item) { UsingSlot_UsingItem(item); });
    Listen(slot->ItemCleared, [this] { UsingSlot_ItemCleared(); });
}

void Player::UsingSlot_UsingItem(const ItemInstance& item) {
    if (item.serial == kBlackLight) {
        hasBlackLight = true;
        ShowBlackLight(true);
    } else if (!KeepsHand(item.serial)) {
        EmptyHand();
    }
}

void Player::UsingSlot_ItemCleared() {
    hasBlackLight = false;
    EmptyHand();
}

void Player::OnFrame() {
    const ItemSlot* slot = GlobalProperties::UsingSlot();
    // A missing slot, an empty slot and any other item all give false, in that order of checking,
    // so the item is read only when there is one.
    const bool blackLightInUse = slot != nullptr && slot->item && slot->item->serial == kBlackLight;
    ShowBlackLight(blackLightInUse);
    if (gameIsOver) {
        // Repeated every frame, so input that something else unlocks during the wait is locked
        // again.
        SetInputLocked(true);
    }
}

void Player::GameOver() {
    // Without this check a second call would start a second routine and load the scene twice.
    if (gameIsOver) {
        return;
    }
    if (auto* agent = gameObject().GetComponent<NavAgent>()) {
        agent->Stop();
    }
    GameControllerBase* controller = GlobalProperties::Controller();
    // A missing controller skips the immediate lock and the subtitle only; the flags and the
    // routine below still run.
    if (controller != nullptr) {
        controller->isInputLocked = true;
        controller->ShowSubTitle(true, {Dialog{0, platform::ShapeRtl("نه!!!!!"), "Nooooooo!!!",
                                               kGameOverSeconds, "EL"}});
    }
    gameIsOver = true;
    GlobalProperties::SetGameOverPending(true);
    StartRoutine(GameOverRoutine());
}

platform::Routine Player::GameOverRoutine() {
    // The same 4 seconds are given to the subtitle in GameOver, so change both through the
    // constant.
    co_await platform::WaitSeconds{kGameOverSeconds};
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        audio->Stop("Music_Background");
        audio->Stop("Music_Full");
    }
    // The flag stays set until this room is gone, so no door requested later in this frame wins.
    platform::Scenes().LoadScene("E1_GameOver");
}

void Player::OnDestroyed() {
    // A game over that dies with its room must not keep every later room change refused.
    if (gameIsOver) {
        // Cleared only by a Player that began a game over, so the end of any other Player leaves
        // the shared flag alone.
        GlobalProperties::SetGameOverPending(false);
    }
}

void Player::OnReachCarDoor() {
    platform::GameObject* van = vanAnimated.get();
    auto* animator = van != nullptr ? van->GetComponent<platform::Animator>() : nullptr;
    if (animator != nullptr) {
        animator->SetTrigger("Drive");
    }
}

bool Player::ReceiveAnimationEvent(std::string_view functionName) {
    // The string is the name the clip's event carries; renaming the method alone does not change
    // what clips must call.
    return platform::CallAnimationEvent(*this, functionName,
                                        {{"OnReachCarDoor", &Player::OnReachCarDoor}});
}
