/*
 * Builds room 9 with its floor, the ladder to room 5, the stairs to room 3 and the handgun, whose
 * pickup is handed to the room's setting script.
 */
#include "content/episode1/E1_R9_RoomSetting.h"
#include "content/episode1/E1_R9_UseLadder.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/RoomLayout.h"

namespace {
constexpr float kFloorY = -2;
} // namespace

void BuildRoom9(platform::Scene& scene) {
    AddRoomFrame(scene, {3, 0.5f, 0});
    BuildFloor(scene, FloorChain({-7.5f, -4.5f, -2, 0.5f, 3, 5.5f, 7.5f}, kFloorY), {6, kFloorY}, 6,
               5);
    // Nothing in the episode unlocks these two, so they are open from the start.
    DoorInteraction& ladder = AddMapDoor(scene, "Ladder", {-7.5f, -1}, {1, 3}, 5, 9, true);
    ladder.gameObject().AddComponent<E1_R9_UseLadder>().ladderInteraction = &ladder;
    AddMapDoor(scene, "Stairs_R3", {7.5f, -1}, {1, 3}, 3, 9, true);
    // The right side of an assignment is evaluated first, so the handgun is created before the
    // setting object.
    scene.CreateObject("E1_R9_RoomSetting").AddComponent<E1_R9_RoomSetting>().handGunPickup =
        &AddRoomItem(scene, "HandGun", "E1R9HandGun", {1, kFloorY});
}
