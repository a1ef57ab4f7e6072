/*
 * Builds a room with a keypad door and a room with a safe, on the same chain of nodes and with
 * both keypad panels, and enters the one asked for. The base constructor has by then entered its
 * own room, so this is a second room change in the same world.
 */
#include "support/LockRooms.h"

#include "content/episode1/scenes/RoomLayout.h"
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "platform/engine.h"

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

GameObject& SafeItem(Scene& scene, const char* name, const char* serial, Vec2 at) {
    GameObject& object = AddInteractable(scene, name, at, {0.5f, 0.5f});
    object.AddComponent<Item>().serial = serial;
    // Starts disabled, unlike the crowbars' Pickup, which keeps its default.
    object.AddComponent<Pickup>().isEnabled = false;
    return object;
}

void BuildLockRoomBase(Scene& scene) {
    BuildNavRoom(scene, PlayLayout({-6, -3, 0, 3, 6, 9}));
    AddKeypadPanels(scene);
}

} // namespace

void BuildKeypadDoorRoom(Scene& scene) {
    BuildLockRoomBase(scene);
    AddMarkedUse<UseKeypad>(scene, AddInteractable(scene, "Door", {4.5f, -1.5f}, {1, 2}));
}

void BuildSafeRoom(Scene& scene) {
    BuildLockRoomBase(scene);
    GameObject& object = AddInteractable(scene, "Safe", {4.5f, -1.5f}, {1, 2});
    AddMarkedUse<UseItem>(scene, object);
    auto& safe = object.AddComponent<Safe>();
    // The safe holds plain pointers to objects created in this same scene, and does not create
    // them itself.
    safe.safeOpen = &scene.CreateObject("SafeOpen");
    safe.keyCard = &SafeItem(scene, "KeyCard", "E1R7KeyCard", {4.2f, -1});
    safe.watch = &SafeItem(scene, "Watch", "E1R7Watch", {4.8f, -1});
}

LockWorld::LockWorld(int room) {
    // 96 gives "E1_R96"; the number must match a registered room.
    const std::string name = "E1_R" + std::to_string(room);
    engine->scenes().Register("E1_R96", BuildKeypadDoorRoom);
    engine->scenes().Register("E1_R97", BuildSafeRoom);
    EnterRoom(name);
    RunSeconds(1);
    // The keypads' values are process-wide: every test starts from a new game's.
    KeypadButton::ResetKeyPad();
    SafeKeypadButton::ResetKeyPad();
}

UseKeypad& LockWorld::keypadDoor() const {
    // For room 96. "Door" carries a UseKeypad here and no DoorInteraction, so the base's door()
    // does not fit this room.
    return *platform::Scenes().Find("Door")->GetComponent<UseKeypad>();
}

Safe& LockWorld::safe() const {
    // For room 97, where "Safe" is created.
    return *platform::Scenes().Find("Safe")->GetComponent<Safe>();
}
