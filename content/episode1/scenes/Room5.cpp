#include "content/episode1/E1_R5_AcidTube.h"
#include "content/episode1/E1_R5_Corpse.h"
#include "content/episode1/E1_R5_FuseBoxDoor.h"
#include "content/episode1/E1_R5_FuseBoxPuzzle.h"
#include "content/episode1/E1_R5_Gate.h"
#include "content/episode1/E1_R5_RoomSetting.h"
#include "content/episode1/E1_R5_ShowFuseBox.h"
#include "content/episode1/E1_R5_Timer.h"
#include "content/episode1/E1_R5_TimerTrigger.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/KeypadPanel.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/PlayerAnimatorController.h"
#include "content/episode1/scenes/PlayerSkeleton.h"
#include "content/episode1/scenes/RoomEntrances.h"
#include "content/episode1/scenes/SceneControllers.h"
#include "content/episode1/scenes/SceneFlowObjects.h"
#include "core/RoomAgentPosition.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseItem.h"
#include "navigation/CameraCrop.h"
#include "navigation/CameraFollow.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/NavPath.h"
#include "navigation/NavPathDetector.h"
#include "navigation/NavTrigger.h"
#include "navigation/Player.h"
#include "navigation/PlayerFootsteps.h"
#include "navigation/Wall.h"
#include "platform/animation.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

using platform::GameObject;
using platform::Rect;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kFloorY = -2;

// The chamber's floor, left to right: the corpse behind the gate, the trap door, the acid tube,
// the fuse box by the disposal door.
constexpr std::array kNodeXs{-7.0f, -4.5f, -2.0f, 0.0f, 2.0f, 4.0f, 7.2f};
// The character stands by the disposal door when the scene is built (before any entry values).
constexpr Vec2 kBuiltAt{5.5f, kFloorY};

struct Placement {
    const char* name;
    Vec2 at;
    Vec2 size;
};
constexpr Placement kDisposalDoor{"DisposalDoor", {6.5f, -1.2f}, {1.0f, 2.4f}};
constexpr Placement kTrapDoor{"TrapDoor", {-2.0f, kFloorY}, {1.2f, 0.4f}};
constexpr Placement kFuseBox{"FuseBox", {4.8f, 0.2f}, {0.8f, 1.0f}};
constexpr Placement kCorpse{"Corpse", {-5.6f, -1.7f}, {1.6f, 0.6f}};
constexpr Placement kGateBlock{"GateBlock", {-3.5f, kFloorY}, {0.4f, 3.0f}};
// Where the gate holds the character back while closed.
constexpr Vec2 kGateStop{-3.0f, kFloorY};
// The countdown trigger by the disposal door, and the spot the character runs to by the tube.
constexpr Vec2 kTriggerAt{4.0f, kFloorY};
constexpr float kTriggerRadius = 1;
constexpr Vec2 kRunTo{1.8f, kFloorY};
constexpr float kRunArrival = 0.1f;
constexpr Vec2 kTubeAt{1.0f, -0.6f};

// The close-up, laid out on a 1920 x 1080 screen.
constexpr float kBackgroundScale = 1.7f;
constexpr float kClosedDoorScale = 0.34819f;
constexpr Rect kWireRect{620, 300, 80, 400};
constexpr float kWireSpacing = 120;
constexpr std::array kWireNames{"Blue1", "Yellow1", "Green1", "Green2", "Yellow2", "Blue2"};
// The view's door as shown (at its closed scale) covers every wire.
constexpr Rect kDoorShown{590, 270, 740, 460};
constexpr float kScrewSize = 60;
struct ScrewPlacement {
    const char* name;
    Vec2 at;
};
constexpr std::array kScrews{
    ScrewPlacement{"ScrewTL", {620, 700}}, ScrewPlacement{"ScrewTR", {1300, 700}},
    ScrewPlacement{"ScrewBR", {1300, 300}}, ScrewPlacement{"ScrewBL", {620, 300}}};
constexpr Rect kScrewDriverRect{1500, 560, 220, 120};
constexpr Rect kPliersRect{1500, 380, 220, 120};
constexpr Rect kBackButtonRect{1600, 880, 120, 120};
constexpr Rect kRoomClockRect{860, 880, 200, 80};

std::string NodeName(std::size_t index) {
    return "Node (" + std::to_string(index + 1) + ")";
}

// A rectangle that shows as `shown` once its object carries that scale.
Rect Unscaled(Rect shown, float scale) {
    const Vec2 c = shown.Center();
    const float w = shown.width / scale;
    const float h = shown.height / scale;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Rect Square(Vec2 centre, float size) {
    return {centre.x - size / 2, centre.y - size / 2, size, size};
}

GameObject& AddInteractable(Scene& scene, const Placement& placement, bool trigger) {
    GameObject& object = scene.CreateObject(placement.name);
    object.tag = "Interactable";
    object.layer = Episode1Layers::Interactable;
    // In front of the floor, so a press on the object reaches its own collider.
    object.transform().localPosition = {placement.at.x, placement.at.y, -0.5f};
    auto& collider = object.AddComponent<platform::BoxCollider2D>();
    collider.size = placement.size;
    collider.isTrigger = trigger;
    object.AddComponent<platform::SpriteRenderer>().sprite = placement.name;
    return object;
}

GameObject& AddMarker(Scene& scene, const char* name, float x) {
    GameObject& marker = scene.CreateObject(name);
    marker.transform().localPosition = {x, kFloorY, 0};
    return marker;
}

UseItem& AddUse(GameObject& object, GameObject& marker, const char* serial) {
    auto& use = object.AddComponent<UseItem>();
    use.IsEnabled = true;
    use.itemSerial = serial;
    use.distance = 0.3f;
    use.positionMarker = &marker;
    use.animationName = "UseItem";
    use.animationTag = "Action";
    return use;
}

NavPath& AddFloor(Scene& scene, std::vector<NavNode*>& nodes) {
    GameObject& pathObject = scene.CreateObject("Path (1)");
    auto& path = pathObject.AddComponent<NavPath>();
    for (std::size_t i = 0; i < kNodeXs.size(); ++i) {
        GameObject& node = scene.CreateObject(NodeName(i), &pathObject);
        node.transform().localPosition = {kNodeXs[i], kFloorY, 0};
        nodes.push_back(&node.AddComponent<NavNode>());
    }
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        nodes[i]->nodes.push_back(nodes[i + 1]);
        nodes[i + 1]->nodes.push_back(nodes[i]);
        GameObject& floor = scene.CreateObject("Floor (" + std::to_string(i + 1) + "-" +
                                               std::to_string(i + 2) + ")");
        floor.layer = Episode1Layers::Floor;
        floor.transform().localPosition = {(kNodeXs[i] + kNodeXs[i + 1]) / 2, kFloorY + 1.5f, 0};
        // Tall enough that a tap on the box, the corpse or a door also lands on the floor.
        floor.AddComponent<platform::BoxCollider2D>().size = {kNodeXs[i + 1] - kNodeXs[i] + 0.5f,
                                                              5};
        floor.AddComponent<NavPathDetector>().nodes = {nodes[i], nodes[i + 1]};
    }
    return path;
}

GameObject& AddCharacter(Scene& scene, NavPath& path, const std::vector<NavNode*>& nodes) {
    GameObject& player = scene.CreateObject("Player");
    player.tag = "NavAgent";
    player.transform().localPosition = Vec3(kBuiltAt);
    auto& body = player.AddComponent<platform::BoxCollider2D>();
    body.size = {0.5f, 0.5f};
    body.hasBody = true;
    player.AddComponent<platform::Animator>().SetController(PlayerAnimatorController());
    AddPlayerSkeleton(player);
    player.AddComponent<Player>();
    player.AddComponent<PlayerFootsteps>();
    GameObject& foot = scene.CreateObject("FootDetector", &player);
    auto& footCollider = foot.AddComponent<platform::CircleCollider2D>();
    footCollider.radius = 0.1f;
    footCollider.isTrigger = true;
    footCollider.hasBody = true;
    GameObject& trigger = scene.CreateObject("CollisionTrigger", &player);
    trigger.transform().localPosition = {0, 0.5f, 0};
    auto& agent = player.AddComponent<NavAgent>();
    agent.navPathDetector = &foot;
    agent.collisionTrigger = &trigger;
    agent.path = &path;
    agent.originNode = nodes[nodes.size() - 1];
    agent.destinationNode = nodes[nodes.size() - 2];
    return player;
}

void AddCamera(Scene& scene) {
    GameObject& camera = AddMainCamera(scene, {0, 0.5f, -10});
    auto& follow = camera.AddComponent<CameraFollow>();
    // The chamber fits the view: the camera holds still over its middle.
    follow.maxSize = 4;
    follow.followSpeed = 2;
    follow.xMin = 0;
    follow.xMax = 0;
    follow.yMin = 0.5f;
    follow.yMax = 0.5f;
    follow.offset = {0, 2.5f};
    camera.AddComponent<CameraCrop>();
}

DoorInteraction& AddDoor(Scene& scene, const Placement& placement, int toRoom) {
    auto& door = AddInteractable(scene, placement, true).AddComponent<DoorInteraction>();
    door.IsEnabled = true;
    door.soundName = "FX_CarDoor";
    LeadDoorInto(door, toRoom, 5);
    return door;
}

E1_R5_AcidTube& AddAcidTube(Scene& scene) {
    GameObject& tube = scene.CreateObject("AcidTube");
    tube.transform().localPosition = Vec3(kTubeAt);
    tube.AddComponent<platform::SpriteRenderer>().sprite = "AcidTube";
    GameObject& acid = scene.CreateObject("Acid", &tube);
    acid.AddComponent<platform::SpriteRenderer>().sprite = "Acid";
    acid.transform().localScale = {1, 0, 1};
    auto& component = tube.AddComponent<E1_R5_AcidTube>();
    component.liquid = &acid;
    return component;
}

E1_R5_Gate& AddGate(Scene& scene) {
    GameObject& gate = scene.CreateObject("Gate");
    gate.transform().localPosition = {kGateBlock.at.x, kFloorY, 0};
    GameObject& mask = scene.CreateObject("GateMask", &gate);
    mask.AddComponent<platform::SpriteRenderer>().sprite = "GateBars";
    auto& component = gate.AddComponent<E1_R5_Gate>();
    component.mask = &mask;
    component.soundName = "FX_GateOpen";
    mask.transform().localPosition = {0, component.ClosedY, 0};
    return component;
}

GameObject& AddGateBlock(Scene& scene) {
    GameObject& block = scene.CreateObject(kGateBlock.name);
    block.transform().localPosition = Vec3(kGateBlock.at);
    block.AddComponent<platform::BoxCollider2D>().size = kGateBlock.size;
    block.AddComponent<Wall>().stopPosition = kGateStop;
    return block;
}

UseItem& AddCorpse(Scene& scene) {
    GameObject& corpse = AddInteractable(scene, kCorpse, false);
    UseItem& use = AddUse(corpse, AddMarker(scene, "CorpseMarker", -5.0f), "E1R7Watch");
    use.IsEnabled = false;
    use.removeFromInventory = true;
    use.soundName = "FX_Pickup";
    corpse.AddComponent<E1_R5_Corpse>();
    return use;
}

std::shared_ptr<platform::AnimatorController> ViewDoorController() {
    platform::AnimatorState opened{"Opened", "", 1, true};
    opened.localScale = Vec3::Zero();
    return PlayOnTrigger("FuseBoxDoor", "Closed", "Open", opened);
}

// The close-up's elements: each a UI image on the view's canvas; a press on one with an
// operation calls it with the element's own object.
struct ViewBuilder {
    Scene& scene;
    GameObject& Image(const char* name, GameObject& parent, Rect rect) {
        GameObject& object = AddOverlayImage(scene, name, parent, rect).gameObject();
        object.GetComponent<platform::UIImage>()->sprite = name;
        return object;
    }
    GameObject& Pressable(const char* name, GameObject& parent, Rect rect,
                          std::function<void(GameObject&)> press) {
        GameObject& object = Image(name, parent, rect);
        auto& button = object.AddComponent<platform::UIButton>();
        button.Listen(button.onClick, [&object, press = std::move(press)] { press(object); });
        return object;
    }
};

GameObject& AddFuseBoxView(Scene& scene, E1_R5_FuseBoxPuzzle*& puzzleOut) {
    ViewBuilder view{scene};
    GameObject& canvas = AddOverlayCanvas(scene, "FuseBoxCanvas", 5);
    GameObject& background =
        view.Image("FuseBoxBackground", canvas, Unscaled({0, 0, 1920, 1080}, kBackgroundScale));
    GameObject& root = scene.CreateObject("FuseBoxPuzzle", &canvas);
    root.layer = canvas.layer;
    auto& puzzle = root.AddComponent<E1_R5_FuseBoxPuzzle>();
    puzzle.fuseBoxPuzzle = &root;
    puzzle.fuseBoxBackground = &background;
    GameObject& frame = view.Image("FuseBoxFrame", root, {560, 240, 800, 520});
    frame.AddComponent<platform::Animator>().SetController(
        PlayOnTrigger("FuseBoxFrame", "Idle", "Zoom", {"Zoomed", "", 0.5f, false}));
    puzzle.fuseBoxFrame = &frame;
    for (std::size_t i = 0; i < kWireNames.size(); ++i) {
        Rect rect = kWireRect;
        rect.x += kWireSpacing * static_cast<float>(i);
        puzzle.wires[i] = &view.Pressable(kWireNames[i], root, rect,
                                          [&puzzle](GameObject& wire) { puzzle.CutWire(wire); });
        const std::string cutName = std::string(kWireNames[i]) + "_CUT";
        view.Image(cutName.c_str(), root, rect).transform().localScale = Vec3::Zero();
    }
    GameObject& door = view.Image("FuseBoxDoor", root, Unscaled(kDoorShown, kClosedDoorScale));
    door.transform().localScale = Vec3::One() * kClosedDoorScale;
    door.AddComponent<platform::Animator>().SetController(ViewDoorController());
    puzzle.fuseBoxDoor = &door;
    for (std::size_t i = 0; i < kScrews.size(); ++i) {
        puzzle.doorScrews[i] = &view.Pressable(
            kScrews[i].name, door, Unscaled(Square(kScrews[i].at, kScrewSize), kClosedDoorScale),
            [&puzzle](GameObject& screw) { puzzle.ScrewAScrew(screw); });
    }
    GameObject& tray = view.Image("ToolTray", root, {1460, 340, 300, 380});
    puzzle.toolbox = &tray;
    auto select = [&puzzle](GameObject& tool) {
        puzzle.SelectTool(tool);
    };
    puzzle.screwDriver = &view.Pressable("ScrewDriver", tray, kScrewDriverRect, select);
    puzzle.plier = &view.Pressable("Pliers", tray, kPliersRect, select);
    puzzle.screwDriverSelector = &view.Image("ScrewDriverSelector", tray, kScrewDriverRect);
    puzzle.plierSelector = &view.Image("PliersSelector", tray, kPliersRect);
    for (GameObject* selector : {puzzle.screwDriverSelector, puzzle.plierSelector}) {
        selector->GetComponent<platform::UIImage>()->raycastTarget = false;
        selector->transform().localScale = Vec3::Zero();
    }
    puzzle.backButton = &view.Pressable("FuseBoxBackButton", canvas, kBackButtonRect,
                                        [&puzzle](GameObject&) { puzzle.Hide(); });
    for (GameObject* hidden : {&background, &root, puzzle.backButton}) {
        hidden->transform().localScale = Vec3::Zero();
    }
    puzzleOut = &puzzle;
    return root;
}

// The box on the wall: using it (no item needed, whatever is held) opens the close-up, which
// keeps input locked until its back button.
GameObject& AddFuseBox(Scene& scene, GameObject& view) {
    GameObject& box = AddInteractable(scene, kFuseBox, false);
    UseItem& use = AddUse(box, AddMarker(scene, "FuseBoxMarker", kFuseBox.at.x), "");
    use.canUseWithItem = true;
    use.removeFromUsingSlot = false;
    use.unlockInput = false;
    auto& show = box.AddComponent<E1_R5_ShowFuseBox>();
    show.useItem = &use;
    show.fuseBoxPuzzle = &view;
    auto& pictures = box.AddComponent<E1_R5_FuseBoxDoor>();
    for (const char* name : {"FuseBoxOpen", "FuseBoxClosed"}) {
        GameObject& picture = scene.CreateObject(name, &box);
        picture.AddComponent<platform::SpriteRenderer>().sprite = name;
        (std::string(name) == "FuseBoxOpen" ? pictures.open : pictures.closed) = &picture;
    }
    pictures.open->transform().localScale = Vec3::Zero();
    return box;
}

void AddRoomClock(Scene& scene) {
    GameObject& canvas = AddOverlayCanvas(scene, "RoomClockCanvas", 1);
    GameObject& clock = scene.CreateObject("RoomClock", &canvas);
    clock.layer = canvas.layer;
    auto& text = clock.AddComponent<platform::UIText>();
    text.rect = kRoomClockRect;
    text.raycastTarget = false;
    clock.AddComponent<E1_R5_Timer>().soundName = "FX_ClockTick";
}

void AddTimerTrigger(Scene& scene, GameObject& character, E1_R5_AcidTube& tube) {
    GameObject& object = scene.CreateObject("TimerTrigger");
    object.transform().localPosition = Vec3(kTriggerAt);
    auto& trigger = object.AddComponent<NavTrigger>();
    trigger.target = &character;
    trigger.distance = kTriggerRadius;
    auto& cutScene = object.AddComponent<E1_R5_TimerTrigger>();
    cutScene.destination = kRunTo;
    cutScene.distance = kRunArrival;
    cutScene.acidTube = &tube;
}

} // namespace

// The entry placement comes first, so the first entry's save finds the character where it
// entered.
void BuildRoom5(Scene& scene) {
    AddCamera(scene);
    scene.CreateObject("RoomAgentPosition").AddComponent<RoomAgentPosition>();
    AddSceneLoader(scene);
    AddHelpFigureMarker(scene, {3, 0.5f, 0}, 1, 5);
    std::vector<NavNode*> nodes;
    NavPath& path = AddFloor(scene, nodes);
    GameObject& character = AddCharacter(scene, path, nodes);
    AddDoor(scene, kDisposalDoor, 2);
    GameObject& trapDoor = AddDoor(scene, kTrapDoor, 9).gameObject();
    E1_R5_AcidTube& tube = AddAcidTube(scene);
    E1_R5_Gate& gate = AddGate(scene);
    GameObject& gateBlock = AddGateBlock(scene);
    UseItem& corpse = AddCorpse(scene);
    E1_R5_FuseBoxPuzzle* puzzle = nullptr;
    GameObject& view = AddFuseBoxView(scene, puzzle);
    GameObject& box = AddFuseBox(scene, view);
    puzzle->fuseBoxDoorInEnvironment = &box;
    puzzle->gate = &gate;
    puzzle->corpseUseItem = &corpse;
    puzzle->tube = &tube;
    puzzle->acid = tube.liquid;
    tube.puzzle = puzzle;
    AddRoomClock(scene);
    AddTimerTrigger(scene, character, tube);
    auto& setting = scene.CreateObject("Room5_Setting").AddComponent<E1_R5_RoomSetting>();
    setting.puzzle = puzzle;
    setting.fuseBoxFrame = puzzle->fuseBoxFrame;
    setting.trapDoor = &trapDoor;
    setting.corpseUseItem = &corpse;
    setting.gate = &gate;
    setting.gateBlock = &gateBlock;
    setting.acidTube = &tube;
}
