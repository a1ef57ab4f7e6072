/*
 * Builds the room with the van, which takes a hose, a gas can and car keys in turn from separate
 * item uses. BuildRoom3 creates the trap door, the shared marker and the van before the scripts
 * that hold plain pointers to them. AddDrive sets up the key use and the places needed for the
 * drive, and AddRoomScript passes the same objects on to the room script, so both work on one van.
 */
#include "content/episode1/CarInteractionManager.h"
#include "content/episode1/CarKeysInteractionManager.h"
#include "content/episode1/E1_R3_OpenDoor.h"
#include "content/episode1/E1_R3_VanSounds.h"
#include "content/episode1/E1_R3_VanStartBehavior.h"
#include "content/episode1/Room3_Setting.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/RoomLayout.h"
#include "navigation/NavNode.h"
#include "platform/animation.h"
#include "platform/render.h"

#include <memory>

using platform::AnimatorConditionMode;
using platform::AnimatorController;
using platform::GameObject;
using platform::Scene;

namespace {

constexpr float kFloorY = -2;

// The van waits, starts ("DriveIdle"), drives while "Drive" holds and stops with "End".
std::shared_ptr<const AnimatorController> VanController() {
    auto van = std::make_shared<AnimatorController>();
    van->name = "Van";
    van->AddBool("Drive").AddBool("End").AddTrigger("DriveIdle");
    // AddVan gives the names "DriveIdle" and "End" to two of its scripts, so a state renamed here
    // must be renamed there too.
    van->AddState({"Idle", "", 1, true})
        .AddState({"DriveIdle", "", 1, true, {{0, "OnOpenCarDoor"}}})
        .AddState({"Drive", "", 1, true, {{0, "OnDrive"}}})
        .AddState({"End", "", 1, false, {{0, "OnStopCar"}}});
    // A one-way chain: nothing leads back to "Idle", and the only way out of "Drive" tests "End",
    // so clearing "Drive" alone does not stop the van.
    van->AddTransition({"Idle", "DriveIdle", {{"DriveIdle", AnimatorConditionMode::If, 0}}})
        .AddTransition({"DriveIdle", "Drive", {{"Drive", AnimatorConditionMode::If, 0}}})
        .AddTransition({"Drive", "End", {{"End", AnimatorConditionMode::If, 0}}});
    return van;
}

GameObject& AddHosePicture(Scene& scene, const char* name, GameObject& van, platform::Vec2 at) {
    GameObject& hose = AddMarker(scene, name, at, &van);
    hose.AddComponent<platform::SpriteRenderer>().sprite = name;
    // Zero scale keeps the picture out of sight while the object still exists for the scripts that
    // point to it.
    hose.transform().localScale = platform::Vec3::Zero();
    return hose;
}

GameObject& AddVan(Scene& scene, GameObject& marker) {
    GameObject& van = AddInteractable(scene, "Van", {1, -1}, {4, 2});
    van.AddComponent<platform::SpriteRenderer>().sprite = "Van";
    van.AddComponent<platform::Animator>().SetController(VanController());
    van.AddComponent<E1_R3_VanSounds>();
    van.AddComponent<E1_R3_VanStartBehavior>().stateName = "DriveIdle";
    van.AddComponent<E1_R3_OpenDoor>().stateName = "End";
    UseItem& hoseUse = AddItemUse(van, "E1R6Hose", marker, 1.5f);
    hoseUse.removeFromInventory = true;
    // Starts disabled, unlike the hose use. It is not set to leave the inventory here; the
    // generator in room 4 takes the same item.
    AddItemUse(van, "E1R4GasCan", marker, 1.5f).IsEnabled = false;
    auto& manager = van.AddComponent<CarInteractionManager>();
    manager.car_hose = &AddHosePicture(scene, "VanHose", van, {1.6f, 0.1f});
    manager.car_hose_can = &AddHosePicture(scene, "VanHoseCan", van, {1.6f, -0.4f});
    return van;
}

CarKeysInteractionManager& AddDrive(Scene& scene, GameObject& van, GameObject& marker,
                                    NavNode& node, DoorInteraction& trapDoor) {
    // The keys get a child object of their own, as large as the van, which keeps their use apart
    // from the two on the van itself.
    GameObject& keys = AddInteractable(scene, "VanKeyUse", {0, 0}, {4, 2}, &van);
    UseItem& use = AddItemUse(keys, "E1R8CarKeys", marker, 1.5f);
    use.removeFromInventory = true;
    auto& drive = keys.AddComponent<CarKeysInteractionManager>();
    drive.vanAnimator = van.GetComponent<platform::Animator>();
    drive.node = &node;
    drive.position = &AddMarker(scene, "VanDoor", {-0.4f, kFloorY});
    // The van starts at {1, -1}, so this lies 4.5 units to its right at the same height.
    drive.vanPosition = &AddMarker(scene, "VanFinalPosition", {5.5f, -1});
    drive.vanSpeed = 2;
    drive.playerStartPos = &AddMarker(scene, "DriveExit", {3.4f, kFloorY});
    drive.playerFinalPos1 = &AddMarker(scene, "DriveFinal1", {2.9f, kFloorY});
    drive.playerFinalPos2 = &AddMarker(scene, "DriveFinal2", {2.4f, kFloorY});
    // A child of the van, so it travels along; the other markers here have no parent and stay put
    // when the van drives off.
    drive.cameraTarget = &AddMarker(scene, "VanCameraTarget", {0, 1}, &van);
    drive.trapDoor = &trapDoor;
    return drive;
}

void AddRoomScript(Scene& scene, GameObject& van, GameObject& toolBox,
                   CarKeysInteractionManager& drive, DoorInteraction& trapDoor) {
    auto& room = scene.CreateObject("Room3_Setting").AddComponent<Room3_Setting>();
    // AddVan must have run first: the manager is dereferenced below for the two hose pictures it
    // made.
    auto* manager = van.GetComponent<CarInteractionManager>();
    room.car = &van;
    room.carInteractionManager = manager;
    room.car_hose = manager->car_hose;
    room.car_hose_can = manager->car_hose_can;
    room.toolBox = &toolBox;
    room.carKeyInteractionManager = &drive;
    room.vanAnimated = &van;
    // Read at build time, while the van still stands where AddVan placed it.
    room.vanStartPosition = van.transform().localPosition;
    room.vanFinalPositionMarker = drive.vanPosition;
    room.trapDoorInteraction = &trapDoor;
}

} // namespace

void BuildRoom3(Scene& scene) {
    AddRoomFrame(scene, {-3, 0.5f, 0});
    const std::vector<NavNode*> nodes =
        BuildFloor(scene, FloorChain({-7.5f, -4.5f, -2, 0.5f, 3, 5.5f, 7.5f}, kFloorY),
                   {-5.75f, kFloorY}, 0, 1);
    AddMapDoor(scene, "Door_R2", {-7.5f, -1}, {1, 3}, 2, 3, true);
    DoorInteraction& trapDoor = AddMapDoor(scene, "TrapDoor", {1, kFloorY}, {1.6f, 1.2f}, 9, 3,
                                           false, DoorInteraction::AnimationType::Sit);
    GameObject& toolBox =
        AddRoomItem(scene, "ToolBox", "E1R3ToolBox", {-3.5f, kFloorY}).gameObject();
    // One standing place serves the hose, the can and the keys, each with a reach of 1.5.
    GameObject& marker = AddMarker(scene, "VanMarker", {1, kFloorY});
    GameObject& van = AddVan(scene, marker);
    // Index 3 is the fourth node BuildFloor returned, so changing the floor points can change
    // which node the drive gets; at() throws if there are fewer than four.
    AddRoomScript(scene, van, toolBox, AddDrive(scene, van, marker, *nodes.at(3), trapDoor),
                  trapDoor);
}
