#include "content/episode1/BluePrintNavigation.h"
#include "content/episode1/E1_R6_BluePrint.h"
#include "content/episode1/E1_R6_LeftDoorControl.h"
#include "content/episode1/E1_R6_UseCrowbarOnDoor.h"
#include "content/episode1/R1_R6_RoomSetting.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/KeypadPanel.h"
#include "content/episode1/scenes/RoomLayout.h"
#include "interaction/DoorInteraction.h"
#include "interaction/Pickup.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/PlaySound.h"

#include <memory>
#include <string>

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

// Room 6, the storage: the corridor door on the right, the locked left door into the office, the
// hose on the floor and the blueprint on the back wall.
namespace {

constexpr float kFloorY = -2;

// The blueprint's numbers, left to right along its walls.
constexpr const char* kBluePrintNumbers[] = {"7", "3", "1", "6"};

// A use that also takes a held item it does not need, and leaves it held.
template <class Use> Use& AddUse(GameObject& object, GameObject& marker, const char* itemSerial) {
    auto& use = AddItemUse<Use>(object, itemSerial, marker, 0.3f);
    use.canUseWithItem = true;
    use.removeFromUsingSlot = false;
    use.ApprocheSide = UseItem::Side::Right;
    return use;
}

GameObject& AddLeftDoor(Scene& scene) {
    GameObject& object =
        AddMapDoor(scene, "LeftDoor", {-6.2f, -1.5f}, {1, 2.5f}, 7, 6, false).gameObject();
    GameObject& marker = AddMarker(scene, "LeftDoorMarker", {-5.5f, -2});
    AddUse<E1_R6_LeftDoorControl>(object, marker, "");
    auto& crowbar = AddUse<E1_R6_UseCrowbarOnDoor>(object, marker, "E1R1Crowbar");
    crowbar.canUseWithItem = false;
    crowbar.removeFromUsingSlot = true;
    // Its last use: with nine tiles, a crowbar kept for good could push the watch out of reach.
    crowbar.removeFromInventory = true;
    object.AddComponent<platform::AudioSource>();
    object.AddComponent<PlaySound>().soundClips = {
        std::make_shared<const platform::AudioClip>(platform::AudioClip{"FX_CrowbarCrank", 1.5})};
    return object;
}

GameObject& AddBluePrintCloseUp(Scene& scene, GameObject& canvas) {
    auto& picture = AddOverlayImage(scene, "BluePrintContainer", canvas, {360, 140, 1200, 800});
    picture.sprite = "BluePrint";
    GameObject& container = picture.gameObject();
    for (std::size_t i = 0; i < std::size(kBluePrintNumbers); ++i) {
        GameObject& number =
            scene.CreateObject("Number (" + std::to_string(i + 1) + ")", &container);
        auto& text = number.AddComponent<platform::UIText>();
        text.rect = {520.0f + 260.0f * static_cast<float>(i), 500, 100, 100};
        text.text = kBluePrintNumbers[i];
        text.raycastTarget = false;
    }
    auto& navigation = container.AddComponent<BluePrintNavigation>();
    navigation.dragSpeed = 10;

    GameObject& back =
        AddOverlayImage(scene, "BluePrintBackButton", canvas, {1620, 900, 200, 120}).gameObject();
    back.transform().localScale = Vec3::Zero();
    navigation.bluePrintBackButton = &back;
    navigation.Listen(back.AddComponent<platform::UIButton>().onClick,
                      [&navigation] { navigation.BluePrintBackButton(); });
    container.SetActive(false);
    return back;
}

void AddBluePrint(Scene& scene, GameObject& canvas) {
    GameObject& wall = AddInteractable(scene, "BluePrint", {3, -0.8f}, {1.6f, 1});
    GameObject& marker = AddMarker(scene, "BluePrintMarker", {3, -2});
    auto& use = AddUse<UseItem>(wall, marker, "");
    use.ApprocheSide = UseItem::Side::Both;
    use.unlockInput = false;
    auto& blueprint = wall.AddComponent<E1_R6_BluePrint>();
    blueprint.useItem = &use;
    blueprint.bluePrintBackButton = &AddBluePrintCloseUp(scene, canvas);
}

} // namespace

void BuildRoom6(Scene& scene) {
    AddRoomFrame(scene, {-4, -0.5f, 0});
    // The end nodes lie beyond the doors: a walk is planned between the tapped segment's nodes.
    BuildFloor(scene, FloorChain({-6.8f, -2, 2, 6.8f}, kFloorY), {5, kFloorY}, 3, 2);
    AddMapDoor(scene, "Door", {6.2f, -1.5f}, {1, 2.5f}, 2, 6, true);
    GameObject& leftDoor = AddLeftDoor(scene);
    GameObject& hose = AddRoomItem(scene, "Hose", "E1R6Hose", {-2.5f, kFloorY}).gameObject();
    GameObject& lights = scene.CreateObject("Lights");
    lights.AddComponent<platform::SpriteRenderer>().sprite = "R6_Lights";
    AddBluePrint(scene, AddOverlayCanvas(scene, "RoomCanvas", 10));

    auto& script = scene.CreateObject("R6_Setting").AddComponent<R1_R6_RoomSetting>();
    script.hose = &hose;
    script.door = &leftDoor;
    script.lights = &lights;
}
