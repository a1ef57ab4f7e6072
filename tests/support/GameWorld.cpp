/*
 * Brings up the game for tests: it fixes the screen size, registers the episode's scenes and a
 * small test room, and loads the persistent scene, whose controller and detector are then reached
 * through GlobalProperties. Rooms requested later are loaded while a frame runs. World and screen
 * are tied by one scale around the screen centre (960, 540).
 */
#include "support/GameWorld.h"

#include "content/episode1/scenes/Episode1Scenes.h"
#include "platform/physics2d.h"
#include "platform/render.h"

using platform::GameObject;
using platform::Scene;

namespace {
GameObject& Box(Scene& scene, const char* name, int layer, platform::Vec2 at, platform::Vec2 size) {
    GameObject& object = scene.CreateObject(name);
    object.layer = layer;
    object.transform().localPosition = platform::Vec3(at);
    object.AddComponent<platform::BoxCollider2D>().size = size;
    return object;
}
} // namespace

void BuildTestRoom(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().localPosition = {0, 0, -10};
    camera.AddComponent<platform::Camera>();
    Box(scene, "Crate", Episode1Layers::Interactable, {3, 0}, {2, 2}).SetTag("Interactable");
    Box(scene, "Floor", Episode1Layers::Floor, {0, -3}, {20, 2});
    Box(scene, "Rock", 0, {-3, 0}, {2, 2});
    // Screen() reversed for the pixel (90, 990): (-870 / 108, 450 / 108) is about (-8.06, 4.17).
    // The box of one unit spans 108 pixels and so covers the 100 pixel button.
    const platform::Vec2 underButton{(90 - 960) / GameWorld::kPixelsPerUnit,
                                     (990 - 540) / GameWorld::kPixelsPerUnit};
    Box(scene, "UnderButton", Episode1Layers::Interactable, underButton, {1, 1});
}

GameWorld::GameWorld() {
    engine->input().SetScreenSize(1920, 1080);
    RegisterEpisode1Scenes(engine->scenes(), engine->layers());
    engine->scenes().Register("TestRoom", BuildTestRoom);
    engine->scenes().LoadSceneNow("PersistentScene");
}

platform::Vec2 GameWorld::Screen(float worldX, float worldY) {
    // Holds for a camera at the origin: the crate's centre (3, 0) gives (1284, 540).
    return {960 + worldX * kPixelsPerUnit, 540 + worldY * kPixelsPerUnit};
}

void GameWorld::EnterRoom(const std::string& name) {
    engine->scenes().LoadScene(name);
    Frames(1);
}

GameController& GameWorld::controller() const {
    return *GlobalProperties::GameController();
}

ClickDetector& GameWorld::detector() const {
    return *GlobalProperties::ClickDetector();
}
