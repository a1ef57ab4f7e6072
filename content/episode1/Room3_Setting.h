#pragma once

#include "content/rooms/RoomScript.h"
#include "platform/geometry.h"

class CarInteractionManager;
class CarKeysInteractionManager;
class DoorInteraction;
class Pickup;
class UseItem;

// Room 3, the garage. States: 1 hose put into the van's tank, 2 gas can filled at the van,
// 3 toolbox taken, 4 van driven off the trap door.
class Room3_Setting : public RoomScript {
public:
    Room3_Setting() : RoomScript("R3", {1, 2, 3, 4}) {}

    // Scene data: the van with its uses and CarInteractionManager, the two hose pictures, the
    // toolbox, the drive, the van that drives and where it stands before and after, the trap door.
    platform::GameObject* car = nullptr;
    platform::GameObject* car_hose = nullptr;
    platform::GameObject* car_hose_can = nullptr;
    CarInteractionManager* carInteractionManager = nullptr;
    platform::GameObject* toolBox = nullptr;
    CarKeysInteractionManager* carKeyInteractionManager = nullptr;
    platform::GameObject* vanAnimated = nullptr;
    platform::Vec3 vanStartPosition;
    platform::GameObject* vanFinalPositionMarker = nullptr;
    DoorInteraction* trapDoorInteraction = nullptr;
    Item* toolBoxItem = nullptr;
    Pickup* toolboxPickUp = nullptr;

    // Applies the states; a hose already in with the can still empty opens the gas-can use.
    void Apply() override;

protected:
    void Subscribe() override;
    void ApplyState(const RoomState& state) override;
    void AfterApply() override;

private:
    void UseCan_IsDone();
    void ApplyHose(bool inTank);
    void ApplyFilled(bool filled);
    void ApplyDriven(bool driven);
    UseItem* VanUse(const char* serial) const;
};
