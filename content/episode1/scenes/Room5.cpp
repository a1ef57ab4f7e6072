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
#include "content/episode1/scenes/RoomLayout.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseItem.h"
#include "navigation/NavTrigger.h"
#include "navigation/Wall.h"
#include "platform/animation.h"
#include "platform/error.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <array>
#include <functional>
#include <string>

using platform::GameObject;
using platform::Rect;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kFloorY = -2;

constexpr float kUseReach = 0.3f;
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
// The bars, as tall as the gate's height when shut.
constexpr Vec2 kGateBars{0.4f, 3.0f};
// Where the gate holds the character back while closed.
constexpr Vec2 kGateStop{-3.0f, kFloorY};
// The countdown trigger by the disposal door, and the spot the character runs to by the tube. It
// reaches past every spot where the character works the fuse box (within kUseReach of x = 4.8),
// so the box is never reached before the countdown starts.
constexpr Vec2 kTriggerAt{4.3f, kFloorY};
constexpr float kTriggerRadius = 1;
constexpr Vec2 kRunTo{1.8f, kFloorY};
constexpr float kRunArrival = 0.1f;
constexpr Vec2 kTubeAt{1.0f, -0.6f};

// The close-up, laid out on a 1920 x 1080 screen.
constexpr float kBackgroundScale = E1_R5_FuseBoxPuzzle::kBackgroundScale;
constexpr float kClosedDoorScale = E1_R5_FuseBoxPuzzle::kClosedDoorScale;
constexpr Rect kWireRect{620, 300, 80, 400};
constexpr float kWireSpacing = 120;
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

// The character BuildFloor has just added.
GameObject& BuiltCharacter(const Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (object->name == "Player") {
            return *object;
        }
    }
    throw platform::GameError("room 5 was built without its character");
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

// A thing of the room drawn with the sprite of its name.
GameObject& AddThing(Scene& scene, const Placement& placement) {
    GameObject& object = AddInteractable(scene, placement.name, placement.at, placement.size);
    object.AddComponent<platform::SpriteRenderer>().sprite = placement.name;
    return object;
}

DoorInteraction& AddDoor(Scene& scene, const Placement& placement, int toRoom) {
    auto& door = AddMapDoor(scene, placement.name, placement.at, placement.size, toRoom, 5, true);
    door.soundName = "FX_CarDoor";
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
    auto& bars = mask.AddComponent<platform::SpriteRenderer>();
    bars.sprite = "GateBars";
    bars.size = kGateBars;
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
    GameObject& corpse = AddThing(scene, kCorpse);
    UseItem& use = AddItemUse(corpse, "E1R7Watch",
                              AddMarker(scene, "CorpseMarker", {-5.0f, kFloorY}), kUseReach);
    use.IsEnabled = false;
    use.removeFromInventory = true;
    use.soundName = "FX_Pickup";
    corpse.AddComponent<E1_R5_Corpse>();
    return use;
}

// A controller that rests in `rest` and, once `trigger` is set, stays in `after`.
std::shared_ptr<platform::AnimatorController> StayOnTrigger(const char* name, const char* rest,
                                                            const char* trigger,
                                                            platform::AnimatorState after) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = name;
    controller->AddTrigger(trigger);
    const std::string to = after.name;
    controller->AddState({rest, "", 1, true}).AddState(std::move(after));
    controller->AddTransition({rest, to, {{trigger, platform::AnimatorConditionMode::If, 0}}});
    return controller;
}

// The view's door swings away for good: its open state poses it at zero scale.
std::shared_ptr<platform::AnimatorController> ViewDoorController() {
    platform::AnimatorState opened{"Opened", "", 1, true};
    opened.localScale = Vec3::Zero();
    return StayOnTrigger("FuseBoxDoor", "Closed", "Open", opened);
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
        StayOnTrigger("FuseBoxFrame", "Idle", "Zoom", {"Zoomed", "", 0.5f, true}));
    puzzle.fuseBoxFrame = &frame;
    for (std::size_t i = 0; i < puzzle.wires.size(); ++i) {
        Rect rect = kWireRect;
        rect.x += kWireSpacing * static_cast<float>(i);
        const std::string name(E1_R5_FuseBoxPuzzle::kWireNames[i]);
        puzzle.wires[i] = &view.Pressable(name.c_str(), root, rect,
                                          [&puzzle](GameObject& wire) { puzzle.CutWire(wire); });
        const std::string cutName = name + "_CUT";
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
    GameObject& box = AddThing(scene, kFuseBox);
    UseItem& use =
        AddItemUse(box, "", AddMarker(scene, "FuseBoxMarker", {kFuseBox.at.x, kFloorY}), kUseReach);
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

// The clock ticks with the countdown; the shared display alone shows its time.
void AddRoomClock(Scene& scene) {
    scene.CreateObject("RoomClock").AddComponent<E1_R5_Timer>().soundName = "FX_ClockTick";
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
    AddRoomFrame(scene, {3, 0.5f, 0});
    // From the corpse behind the gate past the trap door, the acid tube and the fuse box to the
    // disposal door.
    RoomFloor floor = FloorChain({-7.0f, -4.5f, -2.0f, 0.0f, 2.0f, 4.0f, 7.2f}, kFloorY);
    // Tall enough that a tap on the box on the wall also lands on the floor.
    floor.detectorHeight = 2.5f;
    BuildFloor(scene, floor, kBuiltAt, 5, 6);
    GameObject& character = BuiltCharacter(scene);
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
