#pragma once

#include "content/episode1/scenes/MainCamera.h"
#include "interaction/DoorInteraction.h"
#include "interaction/Pickup.h"
#include "interaction/UseItem.h"
#include "platform/geometry.h"
#include "platform/scene.h"

#include <span>
#include <string>
#include <vector>

class NavLoadRoomSensor;
class NavNode;

// One node of a room's floor graph: where it stands and the indices of its neighbours, in the
// order the path search tries them.
struct FloorNode {
    platform::Vec2 at;
    std::vector<int> neighbours;
    bool isDeadEnd = false;
};

// The floor of a room: the node graph "Path (1)" with "Node (1)", "Node (2)", ..., one path
// detector "Floor (a-b)" over every edge, reaching `detectorHeight` above and below the edge.
struct RoomFloor {
    std::vector<FloorNode> nodes;
    float detectorHeight = 1.5f;
};

// Nodes at the xs along the height y, each joined to the one before and after it.
RoomFloor FloorChain(std::initializer_list<float> xs, float y);

// Builds the floor graph and its detectors, then the player character "Player" standing at
// `agentAt` between the nodes `originNode` and `destinationNode` (indices), facing right.
// Gives the nodes in order.
std::vector<NavNode*> BuildFloor(platform::Scene& scene, const RoomFloor& floor,
                                 platform::Vec2 agentAt, int originNode, int destinationNode);

// What every room carries: the main camera following the character within its frame, the
// character's entry placement, the scene loader and the help figure's marker.
void AddRoomFrame(platform::Scene& scene, platform::Vec3 helpMarker,
                  const RoomCameraFrame& camera = {});

// An object the player can tap: tagged "Interactable" on that layer, with a trigger box.
platform::GameObject& AddInteractable(platform::Scene& scene, const std::string& name,
                                      platform::Vec2 at, platform::Vec2 size,
                                      platform::GameObject* parent = nullptr);

// An item lying in the room: the Item of that serial and its Pickup, the pop-up picture named
// after the serial.
Pickup& AddRoomItem(platform::Scene& scene, const std::string& name, const std::string& serial,
                    platform::Vec2 at,
                    Pickup::AnimationType animation = Pickup::AnimationType::Sit);

// A point of the room that components walk to or measure from.
platform::GameObject& AddMarker(platform::Scene& scene, const std::string& name, platform::Vec2 at,
                                platform::GameObject* parent = nullptr);

// A use (of that kind) of the item of that serial on the object: the character comes within
// `distance` of the marker, then plays the action "UseItem". Enabled.
template <class Use = UseItem>
Use& AddItemUse(platform::GameObject& object, const std::string& serial,
                platform::GameObject& marker, float distance) {
    auto& use = object.AddComponent<Use>();
    use.IsEnabled = true;
    use.itemSerial = serial;
    use.distance = distance;
    use.positionMarker = &marker;
    use.animationName = "UseItem";
    use.animationTag = "Action";
    return use;
}

// A door of the map from `fromRoom` into `toRoom`, with the entry values of the map.
DoorInteraction&
AddMapDoor(platform::Scene& scene, const std::string& name, platform::Vec2 at, platform::Vec2 size,
           int toRoom, int fromRoom, bool enabled,
           DoorInteraction::AnimationType animation = DoorInteraction::AnimationType::StandUp);

// A walk-through passage of the map from `fromRoom` into `toRoom`.
NavLoadRoomSensor& AddMapPassage(platform::Scene& scene, const std::string& name, platform::Vec2 at,
                                 platform::Vec2 size, int toRoom, int fromRoom);
