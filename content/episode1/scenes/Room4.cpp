/*
 * Builds the generator room, with two ways out to room 2 and a gas can that the generator takes.
 * The can comes first because the generator's script keeps a pointer to its Item. AddGenerator
 * also makes the lights and smoke, and the room script receives those same objects.
 */
#include "content/episode1/E1_R4_RoomSetting.h"
#include "content/episode1/E1_R4_StopPowerGeneratorSound.h"
#include "content/episode1/E1_R4_UseGasCan.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/RoomLayout.h"
#include "inventory/Item.h"
#include "navigation/NavLoadRoomSensor.h"
#include "platform/render.h"

using platform::GameObject;
using platform::Scene;

namespace {

constexpr float kFloorY = -2;

GameObject& AddHidden(Scene& scene, const char* name, platform::Vec2 at,
                      GameObject* parent = nullptr) {
    GameObject& object = AddMarker(scene, name, at, parent);
    // Hidden by scale alone, so a script can show the object by giving it a scale again.
    object.transform().localScale = platform::Vec3::Zero();
    return object;
}

E1_R4_UseGasCan& AddGenerator(Scene& scene, Item& gasCan) {
    GameObject& generator = AddInteractable(scene, "Generator", {3, -1}, {2, 2});
    generator.AddComponent<platform::SpriteRenderer>().sprite = "Generator";
    UseItem& use = AddItemUse(generator, "E1R4GasCan",
                              AddMarker(scene, "GeneratorMarker", {3, kFloorY}), 1.2f);
    use.removeFromInventory = true;
    use.soundName = "FX_PouringGas";
    auto& starter = generator.AddComponent<E1_R4_UseGasCan>();
    starter.lights = &AddHidden(scene, "Lights", {0, 2});
    starter.lights->AddComponent<platform::SpriteRenderer>().sprite = "Lights";
    // The smoke belongs to the generator, whereas the lights above have no parent.
    starter.smoke = &AddHidden(scene, "Smoke", {0.5f, 1.2f}, &generator);
    starter.smoke->AddComponent<platform::ParticleSystem>();
    starter.gasCan = &gasCan;
    return starter;
}

} // namespace

void BuildRoom4(Scene& scene) {
    AddRoomFrame(scene, {-3, 0.5f, 0});
    BuildFloor(scene, FloorChain({-7.5f, -4.5f, -2, 0.5f, 3, 5.5f, 7.5f}, kFloorY),
               {-5.75f, kFloorY}, 0, 1);
    GameObject& door = AddMapDoor(scene, "Door_R2", {-7.5f, -1}, {1, 3}, 2, 4, true).gameObject();
    // Lies just past the last floor point, 7.5 against 7.9.
    GameObject& passage =
        AddMapPassage(scene, "Passage_R2", {7.9f, kFloorY}, {0.8f, 2}, 2, 4).gameObject();
    Pickup& gasCan = AddRoomItem(scene, "GasCan", "E1R4GasCan", {-3, kFloorY});
    // Relies on AddRoomItem having put an Item beside the Pickup, since the result is dereferenced
    // at once.
    Item& gasCanItem = *gasCan.gameObject().GetComponent<Item>();
    const E1_R4_UseGasCan& generator = AddGenerator(scene, gasCanItem);
    // Both ways out are listed by hand, so a further exit would have to be added here too.
    scene.CreateObject("GeneratorSound").AddComponent<E1_R4_StopPowerGeneratorSound>().doors = {
        &door, &passage};
    auto& room = scene.CreateObject("E1_R4_RoomSetting").AddComponent<E1_R4_RoomSetting>();
    room.gasCan = &gasCanItem;
    room.gasCan_Pickup = &gasCan;
    room.lights = generator.lights;
    room.smoke = generator.smoke;
}
