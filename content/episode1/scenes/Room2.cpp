/*
 * Builds the corridor scene with its floor and a row of doors at one height. The plain doors come
 * from a table, while the last one, which takes a key card, has its own helper and is handed to
 * the room script.
 */
#include "content/episode1/E1_R2_DisposalRoomDoor.h"
#include "content/episode1/E1_R2_RoomSetting.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/RoomLayout.h"

namespace {

constexpr float kFloorY = -2;

struct CorridorDoor {
    const char* name;
    float x;
    int toRoom;
};

// The corridor's plain doors, left to right; the disposal-room door is the last.
constexpr CorridorDoor kDoors[] = {
    {"Door_R1", -7.5f, 1}, {"Door_R3", -5, 3},   {"Door_R4", -2.5f, 4},
    {"Door_R6", 0, 6},     {"Door_R8", 2.5f, 8},
};

platform::GameObject& AddDisposalRoomDoor(platform::Scene& scene) {
    DoorInteraction& door = AddMapDoor(scene, "DisposalRoomDoor", {5, -1}, {1, 3}, 5, 2, false);
    platform::GameObject& object = door.gameObject();
    AddItemUse(object, "E1R7KeyCard", AddMarker(scene, "DisposalRoomDoorMarker", {5, kFloorY}),
               0.5f);
    object.AddComponent<E1_R2_DisposalRoomDoor>().distance = 1.5f;
    return object;
}

} // namespace

void BuildRoom2(platform::Scene& scene) {
    AddRoomFrame(scene, {-4, 0.5f, 0});
    // The points run from x = -8 to 7, so the doors, from -7.5 to 5, stand within the floor.
    BuildFloor(scene, FloorChain({-8, -5.5f, -3, -0.5f, 2, 4.5f, 7}, kFloorY), {-6.25f, kFloorY}, 0,
               1);
    for (const CorridorDoor& door : kDoors) {
        AddMapDoor(scene, door.name, {door.x, -1}, {1, 3}, door.toRoom, 2, true);
    }
    // The right side is evaluated first, so the door exists before the script's object.
    scene.CreateObject("E1_R2_RoomSetting").AddComponent<E1_R2_RoomSetting>().disposalRoomDoor =
        &AddDisposalRoomDoor(scene);
}
