/*
 * Drives the first room from its five states. Subscribe ties the pickups and the keypad to the
 * states, and ApplyState carries a state's value out to the scene, for false as well as for true,
 * so both a fresh and a restored room come out right. OnFirstVisit writes the entry values of a
 * new game and places the character by them.
 */
#include "content/episode1/Room1Setting.h"

#include "base/GlobalProperties.h"
#include "content/episode1/BackPack.h"
#include "content/episode1/E1_R0_Gameplay.h"
#include "core/RoomAgentPosition.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseKeypad.h"
#include "inventory/InventoryButton.h"
#include "inventory/Item.h"
#include "inventory/ItemSlot.h"
#include "navigation/NavAgent.h"
#include "navigation/Player.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"

#include <cmath>

namespace {
// Looked up on the agent's object at each call, not cached; null means either no agent or an agent
// without a Player.
Player* CharacterPlayer() {
    NavAgent* agent = GlobalProperties::Agent();
    return agent != nullptr ? agent->gameObject().GetComponent<Player>() : nullptr;
}

// The two controls are checked separately, so a missing button does not keep the using slot from
// being switched.
void ShowInventoryInterface(bool shown) {
    InventoryButton* button = GlobalProperties::InventoryButton();
    ItemSlot* usingSlot = GlobalProperties::UsingSlot();
    if (button != nullptr) {
        shown ? button->Show() : button->Hide();
    }
    if (usingSlot != nullptr) {
        shown ? usingSlot->Show() : usingSlot->Hide();
    }
}
} // namespace

Room1Setting* Room1Setting::Find() {
    platform::GameObject* object = platform::Scenes().Find("Room1_Setting");
    return object != nullptr ? object->GetComponent<Room1Setting>() : nullptr;
}

void Room1Setting::Subscribe() {
    SetShown(platform::Scenes().Find("KeypadContainer"), false);
    if (door != nullptr) {
        doorInteraction = door->GetComponent<DoorInteraction>();
        useKeyPad = door->GetComponent<UseKeypad>();
    }
    if (useKeyPad != nullptr) {
        Listen(useKeyPad->AccessGranted, [this] { UseKeyPad_AccessGranted(); });
    }
    ListenToPickup(crowbar, [this] { PickupScript_IsDone(); });
    ListenToPickup(knife, [this] { PickupKnifeScript_IsDone(); });
    ListenToPickup(backPack, [this] { PickupBackPackScript_IsDone(); });
}

// A new game starts here. RoomAgentPosition may already have placed the character from an
// earlier game's entry values in this frame, so the character is placed here as well.
void Room1Setting::OnFirstVisit() {
    GlobalProperties::SetEntryOriginNode("Node (1)");
    GlobalProperties::SetEntryDestinationNode("Node (2)");
    GlobalProperties::SetEntryPathName("Path (1)");
    NavAgent* agent = GlobalProperties::Agent();
    // kStart holds only x and y, so the character keeps its present depth; without an agent z is
    // 0.
    const float z = agent != nullptr ? agent->transform().position().z : 0.0f;
    GlobalProperties::SetEntryRoomPosition(platform::Vec3{kStart.x, kStart.y, z});
    GlobalProperties::SetEntryDirection(GlobalProperties::Direction::Right);
    if (agent != nullptr) {
        platform::Vec3& scale = agent->transform().localScale;
        // The absolute value turns the character to the right without changing its size, in line
        // with the entry direction set above: -1 becomes 1, and 1 stays 1.
        scale.x = std::abs(scale.x);
        // PlaceAgent is handed nothing but the agent, so the entry values have to be written
        // before this call.
        RoomAgentPosition::PlaceAgent(*agent);
    }
    AudioManager::PlayIfLoaded("Music_Background", false);
}

void Room1Setting::ApplyState(const RoomState& state) {
    switch (state.Id) {
    case kCrowbarTaken:
        PlaceItem(crowbar, state.IsChanged);
        break;
    case kKnifeTaken:
        PlaceItem(knife, state.IsChanged);
        break;
    case kBackPackTaken:
        ApplyBackPack(state.IsChanged);
        break;
    case kCutSceneDone:
        ApplyCutScene(state.IsChanged);
        break;
    case kDoorCodeEntered:
        ApplyDoor(state.IsChanged);
        break;
    default:
        break;
    }
}

// Until the backpack is taken, picking up is disallowed and the inventory controls are hidden;
// once it is taken, both are opened and the BackPack component is disabled. If the backpack item
// is not set, the method leaves everything as it was, the global pickup permission included.
void Room1Setting::ApplyBackPack(bool taken) const {
    if (backPack == nullptr) {
        return;
    }
    PlaceItem(backPack, taken);
    if (Player* player = CharacterPlayer()) {
        player->ShowBackPack(taken);
    }
    GlobalProperties::SetAllowPickup(taken);
    if (auto* bag = backPack->gameObject().GetComponent<BackPack>()) {
        bag->isEnabled = !taken;
    }
    ShowInventoryInterface(taken);
}

// cutScenestate is updated on both paths, even when no E1_R0_Gameplay is found, so it follows the
// state and not the cut-scene object.
void Room1Setting::ApplyCutScene(bool done) {
    E1_R0_Gameplay* gameplay = Gameplay();
    if (done) {
        if (gameplay != nullptr) {
            gameplay->DisablePlayableCutScene();
        }
        cutScenestate = 1;
        return;
    }
    if (Player* player = CharacterPlayer()) {
        player->ShowBackPack(true);
    }
    if (gameplay != nullptr) {
        gameplay->EnablePlayableCutScene();
    }
    cutScenestate = 0;
}

// Keypad and door exclude each other: before the code is entered only the keypad is enabled,
// afterwards only the door interaction.
void Room1Setting::ApplyDoor(bool codeEntered) const {
    if (doorInteraction != nullptr) {
        doorInteraction->IsEnabled = codeEntered;
    }
    if (useKeyPad != nullptr) {
        useKeyPad->IsEnabled = !codeEntered;
    }
}

void Room1Setting::AfterApply() {
    AudioManager::StopIfLoaded("FX_Ambient");
}

void Room1Setting::UseKeyPad_AccessGranted() {
    // The state is set before the milestone save, so that the save is made with the door code
    // already entered.
    SetState(kDoorCodeEntered);
    MilestoneSave();
}

E1_R0_Gameplay* Room1Setting::Gameplay() const {
    return playableCutScene != nullptr ? playableCutScene->GetComponent<E1_R0_Gameplay>() : nullptr;
}
