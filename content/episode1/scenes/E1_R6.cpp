/*
 * Builds the storage room: frame, two doors, hose, lights and the blueprint with its close-up.
 * BuildE1_R6 makes the objects first and the "R6_Setting" script last, because the script is given
 * pointers to the hose, the left door and the lights. Usable things share AddUse for their common
 * settings, and callers then change what differs on the component it returns. The blueprint on the
 * wall and its close-up meet in one back button, which both of their components point to.
 */
#include "content/episode1/BluePrintNavigation.h"
#include "content/episode1/E1_R6_BluePrint.h"
#include "content/episode1/E1_R6_LeftDoorControl.h"
#include "content/episode1/E1_R6_UseCrowbarOnDoor.h"
#include "content/episode1/R1_R6_RoomSetting.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/KeypadPanel.h"
#include "content/episode1/scenes/RoomFrame.h"
#include "interaction/DoorInteraction.h"
#include "interaction/Pickup.h"
#include "inventory/Item.h"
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

RoomFrame Frame() {
    // The chain's second argument, -2, is also the height at which this room's markers and the
    // hose are placed.
    RoomFrame frame = RoomFrame::Chain({-6.8f, -2, 2, 6.8f}, -2);
    frame.helpFigureAt = {-4, -0.5f, 0};
    frame.helpFigureOrder = 5;
    return frame;
}

// The blueprint's numbers, left to right along its walls.
constexpr const char* kBluePrintNumbers[] = {"7", "3", "1", "6"};

// A use that also takes a held item it does not need, and leaves it held.
template <class Use> Use& AddUse(GameObject& object, GameObject& marker, const char* itemSerial) {
    // These values are only a starting point: the crowbar and blueprint uses overwrite some of
    // them after the call, so a change here does not reach every use.
    auto& use = AddUseWalkedTo<Use>(object, marker);
    use.itemSerial = itemSerial;
    use.canUseWithItem = true;
    use.removeFromUsingSlot = false;
    use.ApprocheSide = UseItem::Side::Right;
    return use;
}

// Two uses sit on one door object and share one marker. E1_R6_LeftDoorControl keeps the settings
// of AddUse, while the crowbar use turns two of them round.
GameObject& AddLeftDoor(Scene& scene) {
    DoorInteraction& door = AddDoor(scene, "LeftDoor", {-6.2f, -1.5f}, 7, 6);
    // The door stands at x = -6.2, mirroring the corridor door at 6.2, and unlike that one it is
    // disabled from the start.
    door.IsEnabled = false;
    GameObject& object = door.gameObject();
    GameObject& marker = AddMarker(scene, "LeftDoorMarker", {-5.5f, -2});
    AddUse<E1_R6_LeftDoorControl>(object, marker, "");
    auto& crowbar = AddUse<E1_R6_UseCrowbarOnDoor>(object, marker, "E1R1Crowbar");
    // The crowbar is the item this use is for, so both flags are the reverse of AddUse's: it does
    // not take other held items, and the crowbar leaves the using slot.
    crowbar.canUseWithItem = false;
    crowbar.removeFromUsingSlot = true;
    object.AddComponent<platform::AudioSource>();
    object.AddComponent<PlaySound>().soundClips = {
        std::make_shared<const platform::AudioClip>(platform::AudioClip{"FX_CrowbarCrank", 1.5})};
    return object;
}

GameObject& AddHose(Scene& scene) {
    GameObject& hose = AddInteractable(scene, "Hose", {-2.5f, -2}, {0.8f, 0.5f});
    auto& item = hose.AddComponent<Item>();
    item.serial = "E1R6Hose";
    item.inventorySprite = "Popup_E1R6Hose";
    auto& pickup = hose.AddComponent<Pickup>();
    pickup.soundName = "FX_Pickup";
    pickup.pickUpAnimation = Pickup::AnimationType::Sit;
    return hose;
}

// Makes the picture with its numbers as children, so that hiding the picture hides them too. The
// back button is a child of the canvas instead, so its visibility is separate. It is returned for
// the component on the wall to use.
GameObject& AddBluePrintCloseUp(Scene& scene, GameObject& canvas) {
    auto& picture = AddOverlayImage(scene, "BluePrintContainer", canvas, {360, 140, 1200, 800});
    picture.sprite = "BluePrint";
    GameObject& container = picture.gameObject();
    for (std::size_t i = 0; i < std::size(kBluePrintNumbers); ++i) {
        // Object names count from 1 while the array counts from 0, so "7" belongs to "Number (1)"
        // and "6" to "Number (4)".
        GameObject& number =
            scene.CreateObject("Number (" + std::to_string(i + 1) + ")", &container);
        auto& text = number.AddComponent<platform::UIText>();
        // The numbers start at x = 520, 780, 1040 and 1300. The last ends at 1400, inside the
        // picture, whose right edge is at 360 + 1200 = 1560.
        text.rect = {520.0f + 260.0f * static_cast<float>(i), 500, 100, 100};
        text.text = kBluePrintNumbers[i];
        // A press on a number is meant for the picture below it, which is the thing being dragged.
        text.raycastTarget = false;
    }
    auto& navigation = container.AddComponent<BluePrintNavigation>();
    navigation.dragSpeed = 10;

    GameObject& back =
        AddOverlayImage(scene, "BluePrintBackButton", canvas, {1620, 900, 200, 120}).gameObject();
    // Zero scale takes the button out of sight but leaves its object active, whereas the picture
    // is switched off with SetActive below.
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
    // Starts from AddUse and then departs from it: the approach is allowed from both sides instead
    // of the right only.
    auto& use = AddUse<UseItem>(wall, marker, "");
    use.IsEnabled = true;
    use.ApprocheSide = UseItem::Side::Both;
    use.unlockInput = false;
    auto& blueprint = wall.AddComponent<E1_R6_BluePrint>();
    blueprint.useItem = &use;
    // The close-up is built here because its back button is needed at this point;
    // BluePrintNavigation already holds the same pointer.
    blueprint.bluePrintBackButton = &AddBluePrintCloseUp(scene, canvas);
}

} // namespace

void BuildE1_R6(Scene& scene) {
    AddRoomFrame(scene, Frame());
    AddDoor(scene, "Door", {6.2f, -1.5f}, 2, 6);
    GameObject& leftDoor = AddLeftDoor(scene);
    GameObject& hose = AddHose(scene);
    GameObject& lights = scene.CreateObject("Lights");
    lights.AddComponent<platform::SpriteRenderer>().sprite = "R6_Lights";
    AddBluePrint(scene, AddOverlayCanvas(scene, "RoomCanvas", 10));

    auto& script = scene.CreateObject("R6_Setting").AddComponent<R1_R6_RoomSetting>();
    script.hose = &hose;
    script.door = &leftDoor;
    script.lights = &lights;
}
