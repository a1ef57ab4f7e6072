/*
 * Builds the workshop: a floor, one door to room 2, four pickups in a row and the lights, then
 * gives the pickups and lights to E1_R8_RoomSetting. The pickups are made from a table and handed
 * over by index, so the table and the assignments have to change together.
 */
#include "content/episode1/E1_R8_RoomSetting.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/RoomLayout.h"
#include "platform/render.h"

namespace {

constexpr float kFloorY = -2;

struct WorkshopItem {
    const char* name;
    const char* serial;
    float x;
};

constexpr WorkshopItem kItems[] = {
    {"PasswordNote", "E1R8PasswordNote", -3},
    {"Adapter", "E1R8Adapter", 0},
    {"BlackLight", "E1R8BlackLight", 3},
    {"CarKeys", "E1R8CarKeys", 6},
};

} // namespace

void BuildRoom8(platform::Scene& scene) {
    AddRoomFrame(scene, {-3, 0.5f, 0});
    BuildFloor(scene, FloorChain({-7.5f, -4.5f, -2, 0.5f, 3, 5.5f, 7.5f}, kFloorY),
               {-5.75f, kFloorY}, 0, 1);
    AddMapDoor(scene, "Door_R2", {-7.5f, -1}, {1, 3}, 2, 8, true);
    std::vector<Pickup*> pickups;
    // Pickups land in table order, and indices 0 to 3 are read back below as password, adapter,
    // black light and car keys. Reordering the rows would hand the script the wrong objects.
    for (const WorkshopItem& item : kItems) {
        pickups.push_back(&AddRoomItem(scene, item.name, item.serial, {item.x, kFloorY}));
    }
    platform::GameObject& lights = AddMarker(scene, "Lights", {0, 2});
    lights.AddComponent<platform::SpriteRenderer>().sprite = "Lights";
    // The lights start at zero scale, so they exist but do not show.
    lights.transform().localScale = platform::Vec3::Zero();
    auto& room = scene.CreateObject("E1_R8_RoomSetting").AddComponent<E1_R8_RoomSetting>();
    room.password = &pickups[0]->gameObject();
    room.adapter = &pickups[1]->gameObject();
    room.blackLight = &pickups[2]->gameObject();
    room.carKeysPickup = pickups[3];
    room.lights = &lights;
}
