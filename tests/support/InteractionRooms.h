#pragma once

#include "interaction/DoorInteraction.h"
#include "interaction/Pickup.h"
#include "interaction/UseItem.h"
#include "inventory/Item.h"
#include "support/NavTestRoom.h"

#include <string>
#include <vector>

// Two rooms played through real taps, with the player's controller for play.
// "E1_R98": a chain of nodes at x = -6, -3, 0, 3, 6, 9 (y = -2), the character on the first;
//   "Crowbar" (Item "E1R1Crowbar" + Pickup) at (1.5, -2); "SecondCrowbar", the same serial, at
//   (-4.5, -2); "Crate" (UseItem for "E1R1Crowbar", trigger "UseItem", tag "Action",
//   approached from the right) at (4.5, -1.5) with its marker "CrateMarker" at (4.5, -2);
//   "Door" (StandUp, into room 99) at (8, -1.5).
// "E1_R99": nodes at x = -3, 0, 3, 6; the door places the character at (1.5, -2) between
//   "Node (2)" and "Node (3)", facing right.
void BuildInteractionRoom(platform::Scene& scene);
// The chain layout with the player's controller for play.
NavRoomLayout PlayLayout(const std::vector<float>& xs);

// Adds an enabled use of that kind to the object, approached from the right: the character
// walks to the marker "<name>Marker" half a unit below it and plays the "UseItem" action.
template <class Use> Use& AddMarkedUse(platform::Scene& scene, platform::GameObject& object) {
    platform::GameObject& marker = scene.CreateObject(object.name + "Marker", &object);
    marker.transform().localPosition = {0, -0.5f, 0};
    auto& use = object.AddComponent<Use>();
    use.IsEnabled = true;
    use.ApprocheSide = UseItem::Side::Right;
    use.distance = 0.3f;
    use.positionMarker = &marker;
    use.animationName = "UseItem";
    use.animationTag = "Action";
    return use;
}

void BuildSecondInteractionRoom(platform::Scene& scene);

class InteractionWorld : public NavWorld {
public:
    static constexpr float kFloorY = -2;

    // Registers both rooms, enters room 98 and allows pick-ups.
    InteractionWorld();

    Pickup& pickup(const std::string& name = "Crowbar") const;
    Item& item(const std::string& name = "Crowbar") const;
    UseItem& crate() const;
    DoorInteraction& door() const;
    bool locked() const { return controller().isInputLocked; }
};
