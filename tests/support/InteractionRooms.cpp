/*
 * Builds two rooms joined by a door, the first with items to pick up and a crate to use one on,
 * and enters the first. The builders lay the walkable chain with BuildNavRoom and then add the
 * objects. The door's target values describe the second room, so they must change together with
 * that room's chain.
 */
#include "support/InteractionRooms.h"

#include "content/episode1/scenes/PlayerAnimatorController.h"
#include "content/episode1/scenes/RoomLayout.h"
#include "platform/engine.h"

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

void AddCrowbar(Scene& scene, const char* name, Vec2 at) {
    GameObject& object = AddInteractable(scene, name, at, {0.8f, 0.8f});
    auto& item = object.AddComponent<Item>();
    // The crate's itemSerial is this same string, so the two must be changed together.
    item.serial = "E1R1Crowbar";
    item.inventorySprite = "Popup_E1R1Crowbar";
    object.AddComponent<Pickup>().soundName = "FX_Pickup";
}

void AddCrate(Scene& scene) {
    // With the crate at y = -1.5, the marker half a unit lower lies on the line of the nodes,
    // between those at x = 3 and x = 6.
    auto& use =
        AddMarkedUse<UseItem>(scene, AddInteractable(scene, "Crate", {4.5f, -1.5f}, {1, 2}));
    use.itemSerial = "E1R1Crowbar";
    use.soundName = "FX_CrowbarCrank";
}

void AddDoor(Scene& scene) {
    GameObject& object = AddInteractable(scene, "Door", {8, -1.5f}, {1, 2});
    auto& door = object.AddComponent<DoorInteraction>();
    door.IsEnabled = true;
    door.toRoom = 99;
    door.toPosition = {1.5f, -2, 0};
    door.agentDirection = GlobalProperties::Direction::Right;
    // These nodes are looked up in the room entered: there "Node (2)" is at x = 0 and "Node (3)"
    // at x = 3, with the arrival point 1.5 midway.
    door.OriginNode = "Node (2)";
    door.DestinationNode = "Node (3)";
    door.pathName = "Path (1)";
    door.soundName = "FX_CarDoor";
}

} // namespace

NavRoomLayout PlayLayout(const std::vector<float>& xs) {
    NavRoomLayout layout = ChainLayout(xs);
    // A controller set here makes BuildAgent skip its own, which has parameters alone.
    layout.animatorController = PlayerAnimatorController();
    return layout;
}

void BuildInteractionRoom(Scene& scene) {
    BuildNavRoom(scene, PlayLayout({-6, -3, 0, 3, 6, 9}));
    AddCrowbar(scene, "Crowbar", {1.5f, -2});
    AddCrowbar(scene, "SecondCrowbar", {-4.5f, -2});
    AddCrate(scene);
    AddDoor(scene);
}

void BuildSecondInteractionRoom(Scene& scene) {
    BuildNavRoom(scene, PlayLayout({-3, 0, 3, 6}));
}

InteractionWorld::InteractionWorld() {
    // Both rooms are registered before the first is entered, so the door's target exists by the
    // time it is used.
    engine->scenes().Register("E1_R98", BuildInteractionRoom);
    engine->scenes().Register("E1_R99", BuildSecondInteractionRoom);
    GlobalProperties::SetAllowPickup(true);
    Frames(1);
    EnterRoom("E1_R98");
    RunSeconds(1);
}

Pickup& InteractionWorld::pickup(const std::string& name) const {
    // The lookup is dereferenced at once, so the object must be in the loaded scene when this is
    // called.
    return *platform::Scenes().Find(name)->GetComponent<Pickup>();
}

Item& InteractionWorld::item(const std::string& name) const {
    return *platform::Scenes().Find(name)->GetComponent<Item>();
}

UseItem& InteractionWorld::crate() const {
    return *platform::Scenes().Find("Crate")->GetComponent<UseItem>();
}

DoorInteraction& InteractionWorld::door() const {
    return *platform::Scenes().Find("Door")->GetComponent<DoorInteraction>();
}
