#include "content/episode1/BackPack.h"
#include "content/episode1/E1_R0_CutRope.h"
#include "content/episode1/E1_R0_Gameplay.h"
#include "content/episode1/E1_R0_Player.h"
#include "content/episode1/E1_R1_Board.h"
#include "content/episode1/Ghost_EL_General.h"
#include "content/episode1/Room1Setting.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/KeypadPanel.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/PlayerAnimatorController.h"
#include "content/episode1/scenes/RoomLayout.h"
#include "interaction/InteractionManager.h"
#include "interaction/UseCrowbarOnDoor.h"
#include "interaction/UseKeypad.h"
#include "inventory/Item.h"
#include "navigation/NavAgent.h"
#include "platform/animation.h"
#include "platform/error.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <memory>
#include <string>

using platform::AnimatorConditionMode;
using platform::AnimatorController;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kFloorY = -1.3f;

struct Placement {
    const char* name;
    Vec2 at;
    Vec2 size;
};
// Objects of the room, with their collider sizes.
constexpr Placement kKnife{"Knife", {8.3f, 0.4f}, {0.5f, 0.5f}};
constexpr Placement kBag{"BackPack", {4.0f, kFloorY}, {0.6f, 0.6f}};
constexpr Placement kCrowbar{"Crowbar", {1.0f, kFloorY}, {0.8f, 0.4f}};
constexpr Placement kBoard{"Board", {-1.5f, 0.6f}, {1.2f, 1.0f}};
constexpr Placement kDoor{"Door", {-4.6f, -0.6f}, {1.0f, 2.2f}};
constexpr Placement kRopeCollider{"RopeCollider", {7.05f, 1.2f}, {0.4f, 1.6f}};
// The bag holds the character this far to its right, within the pick-up's reach.
constexpr Vec2 kBagStop{0.4f, 0};
constexpr Vec2 kFallPosition{6.8f, kFloorY};
// The camera keeps the cell in view: from the door to the rope, at one height.
constexpr RoomCameraFrame kCameraFrame{.position = {6, 0.5f, -10},
                                       .xMin = -1,
                                       .xMax = 5,
                                       .yMin = 0.5f,
                                       .yMax = 0.5f,
                                       .offset = {0, 1.8f},
                                       .maxSize = 4,
                                       .followSpeed = 2};

// The cell's floor, right to left: the character hangs between "Node (1)" and "Node (2)"; the
// door is at the far left. The detectors reach high enough that a tap on the board or the door
// also lands on the floor.
RoomFloor CellFloor() {
    RoomFloor floor = FloorChain({8.5f, 6.0f, 3.0f, 0.0f, -3.0f, -4.5f}, kFloorY);
    floor.detectorHeight = 2.5f;
    return floor;
}

// The cut-scene's character controller: hanging, a swing while "Speed" is 1 that reaches the
// knife after a full stroke, holding the knife ("CanUseKnife") until "CutRope", the fall and
// the landing ("SwitchToGameplay").
std::shared_ptr<const AnimatorController> RopeCutSceneController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto built = std::make_shared<AnimatorController>();
        built->name = "RopeCutScene";
        built->AddFloat("Speed").AddTrigger("CutRope");
        built->AddState({"Hang", "", 2, true})
            .AddState({"Swing", "", 0.8f, false, {{0, "Swing_Start"}}})
            .AddState({"GrabKnife", "", 0.5f, false, {{0.45f, "SwingPick_end"}}})
            .AddState({"HoldKnife", "CanUseKnife", 1.5f, true})
            .AddState({"Fall",
                       "",
                       1.2f,
                       false,
                       {{0.9f, "FallingCollide"}, {1.0f, "FootOnGround"}, {1.2f, "fallingend"}}})
            .AddState({"Land", "SwitchToGameplay", 0.5f, false});
        built->AddTransition({"Hang", "Swing", {{"Speed", AnimatorConditionMode::Greater, 0.5f}}})
            .AddTransition({"Swing", "Hang", {{"Speed", AnimatorConditionMode::Less, 0.5f}}})
            .AddTransition({"Swing", "GrabKnife", {}, true, 1})
            .AddTransition({"GrabKnife", "HoldKnife", {}, true, 1})
            .AddTransition({"HoldKnife", "Fall", {{"CutRope", AnimatorConditionMode::If, 0}}})
            .AddTransition({"Fall", "Land", {}, true, 1});
        return built;
    }();
    return controller;
}

// The hint's hand: out of sight until "Show" points it at the rope for three seconds; a "Show"
// while it points (the hint is chosen again as it is spoken) starts the three seconds again.
std::shared_ptr<const AnimatorController> TapHandController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "TapIconHand";
    controller->AddTrigger("Show");
    controller->AddState({"Idle", "", 1, true, {}, Vec3::Zero()})
        .AddState({"Point", "", 3, false, {}, Vec3::One()});
    controller
        ->AddTransition({"", "Point", {{"Show", AnimatorConditionMode::If, 0}}, false, 1, 0, true})
        .AddTransition({"Point", "Idle", {}, true, 1});
    return controller;
}

// The character BuildFloor made.
GameObject& Character(const Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (object->name == "Player" && object->GetComponent<NavAgent>() != nullptr) {
            return *object;
        }
    }
    throw platform::GameError("room 1 has no character");
}

// In front of the floor, so a press on the object reaches its own collider first.
GameObject& InFront(GameObject& object) {
    object.transform().localPosition.z = -0.5f;
    return object;
}

GameObject& AddPlaced(Scene& scene, const Placement& placement) {
    return InFront(AddInteractable(scene, placement.name, placement.at, placement.size));
}

Item& AddItem(Scene& scene, const Placement& placement, const char* serial,
              Pickup::AnimationType animation) {
    GameObject& object =
        InFront(AddRoomItem(scene, placement.name, serial, placement.at, animation).gameObject());
    object.GetComponent<platform::BoxCollider2D>()->size = placement.size;
    object.AddComponent<platform::SpriteRenderer>().sprite = serial;
    return *object.GetComponent<Item>();
}

// The door's uses of the keypad (no item) and of the crowbar, from its marker.
template <class Use> void AddDoorUse(GameObject& door, GameObject& marker, const char* serial) {
    auto& use = door.AddComponent<Use>();
    use.IsEnabled = true;
    use.itemSerial = serial;
    use.distance = 0.3f;
    use.positionMarker = &marker;
    use.animationName = "UseItem";
    use.animationTag = "Action";
}

// The board and its close-up, which shows the door code in blood stains.
void AddBoard(Scene& scene) {
    GameObject& board = AddPlaced(scene, kBoard);
    board.AddComponent<platform::SpriteRenderer>().sprite = "Board";
    auto& use = AddItemUse(board, "E1R1Crowbar",
                           AddMarker(scene, "BoardMarker", {kBoard.at.x, kFloorY}), 0.3f);
    use.soundName = "FX_CrowbarCrank";
    // The close-up keeps input locked until its back button closes it.
    use.unlockInput = false;
    GameObject& canvas = AddOverlayCanvas(scene, "BoardCanvas", 5);
    auto& picture = AddOverlayImage(scene, "BoardCloseUp", canvas, {360, 140, 1200, 800});
    picture.sprite = "Board_CloseUp_BloodStains";
    GameObject& closeUp = picture.gameObject();
    auto& code = scene.CreateObject("BloodCode", &closeUp).AddComponent<platform::UIText>();
    code.rect = {760, 440, 400, 200};
    code.text = "8261";
    code.raycastTarget = false;
    GameObject& back =
        AddOverlayImage(scene, "BoardBackButton", canvas, {1600, 900, 120, 120}).gameObject();
    auto& press = back.AddComponent<platform::UIButton>();
    auto& component = board.AddComponent<E1_R1_Board>();
    component.boardObject = &closeUp;
    component.backButton = &back;
    component.Listen(press.onClick, [&component] { component.OnBoardClosed(); });
    closeUp.transform().localScale = Vec3::Zero();
    back.transform().localScale = Vec3::Zero();
}

GameObject& AddDoor(Scene& scene) {
    auto& open = AddMapDoor(scene, kDoor.name, kDoor.at, kDoor.size, 2, 1, false);
    open.soundName = "FX_CarDoor";
    GameObject& door = InFront(open.gameObject());
    door.AddComponent<platform::SpriteRenderer>().sprite = "Door";
    GameObject& marker = AddMarker(scene, "DoorMarker", {-4.3f, kFloorY});
    AddDoorUse<UseKeypad>(door, marker, "");
    AddDoorUse<UseCrowbarOnDoor>(door, marker, "E1R1Crowbar");
    door.AddComponent<InteractionManager>();
    return door;
}

// The hanging scene: the rope left after the cut, the rope's collider that takes the cut, and
// the tap hint.
GameObject& AddRopeCutScene(Scene& scene, GameObject& character, GameObject& knife) {
    GameObject& rope = scene.CreateObject("CutRope");
    rope.transform().localPosition = {7.05f, 1.8f, 0};
    rope.AddComponent<platform::SpriteRenderer>().sprite = "Rope_Cut";
    GameObject& cutScene = scene.CreateObject("PlayableCutScene");
    auto& gameplay = cutScene.AddComponent<E1_R0_Gameplay>();
    gameplay.player = &character;
    gameplay.rope = &rope;
    gameplay.fallPosition = kFallPosition;
    gameplay.cutSceneController = RopeCutSceneController();
    gameplay.gamePlayController = PlayerAnimatorController();
    GameObject& ropeCollider = scene.CreateObject(kRopeCollider.name, &cutScene);
    // Nearest the camera, so a press on the rope reaches it first.
    ropeCollider.transform().localPosition = {kRopeCollider.at.x, kRopeCollider.at.y, -1};
    ropeCollider.AddComponent<platform::BoxCollider2D>().size = kRopeCollider.size;
    ropeCollider.AddComponent<E1_R0_CutRope>().player = &character;
    GameObject& tapIcon = scene.CreateObject("TapIconContainer");
    tapIcon.transform().localPosition = {7.6f, 1.2f, 0};
    GameObject& hand = scene.CreateObject("Hand", &tapIcon);
    hand.AddComponent<platform::SpriteRenderer>().sprite = "TapIcon_Hand";
    hand.AddComponent<platform::Animator>().SetController(TapHandController());
    auto& hanging = character.AddComponent<E1_R0_Player>();
    hanging.knife = &knife;
    hanging.player = &character;
    return cutScene;
}

} // namespace

void BuildRoom1(Scene& scene) {
    AddRoomFrame(scene, {2, 0.5f, 0}, kCameraFrame);
    BuildFloor(scene, CellFloor(), Room1Setting::kStart, 0, 1);
    GameObject& character = Character(scene);
    Item& knife = AddItem(scene, kKnife, "E1R1Knife", Pickup::AnimationType::StandUp);
    Item& bag = AddItem(scene, kBag, "E1R1BackPack", Pickup::AnimationType::Sit);
    bag.gameObject().AddComponent<BackPack>().stopPosition = kBagStop;
    Item& crowbar = AddItem(scene, kCrowbar, "E1R1Crowbar", Pickup::AnimationType::Sit);
    AddBoard(scene);
    GameObject& door = AddDoor(scene);
    GameObject& cutScene = AddRopeCutScene(scene, character, knife.gameObject());
    GameObject& ghost = scene.CreateObject("EL_Ghost");
    ghost.transform().localPosition = {5.5f, -0.3f, 0};
    ghost.AddComponent<platform::SpriteRenderer>().sprite = "EL_Ghost";
    ghost.AddComponent<Ghost_EL_General>();
    AddDoorKeypadPanel(scene);
    auto& setting = scene.CreateObject("Room1_Setting").AddComponent<Room1Setting>();
    setting.playableCutScene = &cutScene;
    setting.door = &door;
    setting.crowbar = &crowbar;
    setting.knife = &knife;
    setting.backPack = &bag;
}
