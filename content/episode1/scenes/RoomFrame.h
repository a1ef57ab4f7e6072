#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"

#include <initializer_list>
#include <string>
#include <vector>

class DoorInteraction;
class NavNode;
class NavPath;

// What every room scene has around its own things: the main camera (following the character
// within bounds), the floor graph "Path (1)"
// with nodes "Node (1)", "Node (2)", … and a floor detector over each segment, the player
// character, a RoomAgentPosition, a SceneLoader and the help figure's marker.
struct RoomFrame {
    struct Node {
        platform::Vec2 at;
        // Node numbers (from 1) of its neighbours.
        std::vector<int> neighbours;
    };
    // The floor detectors: each covers the segment between two node numbers.
    struct Segment {
        int from = 1;
        int to = 2;
    };
    std::vector<Node> nodes;
    std::vector<Segment> segments;
    // Where the character stands when the room is built, and its first leg's node numbers.
    platform::Vec2 characterAt;
    int originNode = 1;
    int destinationNode = 2;
    // The main camera: where it starts, and the bounds and zoom it follows the character within.
    platform::Vec3 camera{0, 0, -10};
    float cameraXMin = 0;
    float cameraXMax = 0;
    float cameraY = 0;
    float cameraSize = 5;
    platform::Vec2 cameraOffset;
    platform::Vec3 helpFigureAt;
    float helpFigureScale = 1;
    int helpFigureOrder = 0;

    // A floor of nodes at those x along one line at height y, each joined to the next by a
    // segment; the character stands on the first node.
    static RoomFrame Chain(std::initializer_list<float> xs, float y);
};

// Adds the player character "Player" (tagged "NavAgent": NavAgent, Player, footsteps, skeleton,
// the shared controller, a solid body, "FootDetector" and "CollisionTrigger") at that point of
// the path, between the two nodes.
platform::GameObject& AddPlayerCharacter(platform::Scene& scene, platform::Vec2 at, NavPath& path,
                                         NavNode& origin, NavNode& destination);

// Adds the frame's objects to a room scene.
void AddRoomFrame(platform::Scene& scene, const RoomFrame& frame);

// A tappable thing of the room: tagged "Interactable" on its layer, with a box of that size.
platform::GameObject& AddInteractable(platform::Scene& scene, const char* name, platform::Vec2 at,
                                      platform::Vec2 size, bool trigger = false);

// A point on the floor that a use walks the character to.
platform::GameObject& AddMarker(platform::Scene& scene, const std::string& name, platform::Vec2 at);

// Adds a use of that kind to the object, walked to at the marker and played as the character's
// "UseItem" action.
template <class Use>
Use& AddUseWalkedTo(platform::GameObject& object, platform::GameObject& marker) {
    auto& use = object.AddComponent<Use>();
    use.distance = 0.3f;
    use.positionMarker = &marker;
    use.animationName = "UseItem";
    use.animationTag = "Action";
    return use;
}

// A door of this room into another, enabled, its entry values taken from the map.
DoorInteraction& AddDoor(platform::Scene& scene, const char* name, platform::Vec2 at, int toRoom,
                         int fromRoom);
