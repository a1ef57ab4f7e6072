#pragma once

#include "content/rooms/RoomScript.h"

class DoorInteraction;
class E1_R0_Gameplay;
class Item;
class UseKeypad;

// Room 1's script, on "Room1_Setting". States: 1 crowbar taken, 2 knife taken, 3 backpack taken,
// 4 playable cut-scene done, 5 door code entered. A new game starts here: the first visit sets
// the entry values and places the character at the start point.
class Room1Setting : public RoomScript {
public:
    static constexpr std::int32_t kCrowbarTaken = 1;
    static constexpr std::int32_t kKnifeTaken = 2;
    static constexpr std::int32_t kBackPackTaken = 3;
    static constexpr std::int32_t kCutSceneDone = 4;
    static constexpr std::int32_t kDoorCodeEntered = 5;
    // Where the character starts a new game.
    static constexpr platform::Vec2 kStart{7.05f, -1.3f};

    Room1Setting() : RoomScript("R1", {1, 2, 3, 4, 5}) {}

    // Carries the rope cut-scene's E1_R0_Gameplay.
    platform::GameObject* playableCutScene = nullptr;
    // "Door", with its DoorInteraction, UseKeypad, UseCrowbarOnDoor and InteractionManager.
    platform::GameObject* door = nullptr;
    // 0 while the rope cut-scene is to be played, 1 once it is done.
    int cutScenestate = 0;
    // The room's three items.
    Item* crowbar = nullptr;
    Item* knife = nullptr;
    Item* backPack = nullptr;
    DoorInteraction* doorInteraction = nullptr;
    UseKeypad* useKeyPad = nullptr;

    // The room-1 script of the loaded scenes (on "Room1_Setting"), or null.
    static Room1Setting* Find();

protected:
    void Subscribe() override;
    void OnFirstVisit() override;
    void ApplyState(const RoomState& state) override;
    void AfterApply() override;

private:
    void PickupScript_IsDone() { SetState(kCrowbarTaken); }
    void PickupKnifeScript_IsDone() { SetState(kKnifeTaken); }
    void PickupBackPackScript_IsDone() { SetState(kBackPackTaken); }
    void UseKeyPad_AccessGranted();
    void ApplyBackPack(bool taken) const;
    void ApplyCutScene(bool done);
    void ApplyDoor(bool codeEntered) const;
    E1_R0_Gameplay* Gameplay() const;
};
