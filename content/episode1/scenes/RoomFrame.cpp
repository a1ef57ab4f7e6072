/*
 * Builds the parts that surround a room's own things: camera, walkable floor graph, player and
 * markers. AddRoomFrame turns a RoomFrame description into objects, and Chain makes such a
 * description for a straight floor. Nodes are made before the floor detectors and the player,
 * which hold pointers to them. Node numbers in the description count from 1, so each lookup
 * subtracts 1, and a number out of range throws from at().
 */
#include "content/episode1/scenes/RoomFrame.h"

#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/PlayerAnimatorController.h"
#include "content/episode1/scenes/PlayerSkeleton.h"
#include "content/episode1/scenes/RoomEntrances.h"
#include "content/episode1/scenes/SceneFlowObjects.h"
#include "core/RoomAgentPosition.h"
#include "interaction/DoorInteraction.h"
#include "navigation/CameraCrop.h"
#include "navigation/CameraFollow.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/NavPath.h"
#include "navigation/NavPathDetector.h"
#include "navigation/Player.h"
#include "navigation/PlayerFootsteps.h"
#include "navigation/cameraZoomController.h"
#include "platform/animation.h"
#include "platform/physics2d.h"

#include <algorithm>
#include <string>

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

// Floor detectors reach from below the floor line up the walls, so a tap on a thing standing
// against a wall also walks the character there. They end at their nodes: the walk is planned
// between a segment's nodes, so a room's end nodes lie beyond its doors.
constexpr float kFloorBelow = 1;
constexpr float kFloorAbove = 1.5f;

// The returned vector is in node order, so node n is at index n - 1. The object names carry the
// same number, and the entrance table refers to nodes by those names.
std::vector<NavNode*> AddNodes(Scene& scene, GameObject& path, const RoomFrame& frame) {
    std::vector<NavNode*> nodes;
    for (std::size_t i = 0; i < frame.nodes.size(); ++i) {
        GameObject& object = scene.CreateObject("Node (" + std::to_string(i + 1) + ")", &path);
        object.transform().localPosition = Vec3(frame.nodes[i].at);
        nodes.push_back(&object.AddComponent<NavNode>());
    }
    // Linking waits for a second pass because node 1 may name node 2, which has to exist by then.
    // Links go one way: a node gets just the neighbours it lists, so a two-way path has to be
    // listed on both nodes.
    for (std::size_t i = 0; i < frame.nodes.size(); ++i) {
        for (int neighbour : frame.nodes[i].neighbours) {
            nodes[i]->nodes.push_back(nodes.at(static_cast<std::size_t>(neighbour - 1)));
        }
    }
    return nodes;
}

void AddSegment(Scene& scene, const RoomFrame::Segment& segment, const std::vector<NavNode*>& nodes,
                const RoomFrame& frame) {
    const Vec2 a = frame.nodes.at(static_cast<std::size_t>(segment.from - 1)).at;
    const Vec2 b = frame.nodes.at(static_cast<std::size_t>(segment.to - 1)).at;
    GameObject& object = scene.CreateObject("Floor (" + std::to_string(segment.from) + "-" +
                                            std::to_string(segment.to) + ")");
    object.layer = Episode1Layers::Floor;
    // For nodes at (-2, -2) and (2, -2) the box runs from y -3 to -0.5, giving centre (0, -1.75)
    // and size 4 by 2.5. When the nodes differ in height, the box spans both heights plus these
    // margins.
    const float low = std::min(a.y, b.y) - kFloorBelow;
    const float high = std::max(a.y, b.y) + kFloorAbove;
    object.transform().localPosition = {(a.x + b.x) / 2, (low + high) / 2, 0};
    // The absolute value lets a segment run from right to left. The width is the nodes' distance
    // in x, so a vertical segment would have none.
    object.AddComponent<platform::BoxCollider2D>().size = {std::abs(a.x - b.x), high - low};
    auto& detector = object.AddComponent<NavPathDetector>();
    detector.nodes = {nodes.at(static_cast<std::size_t>(segment.from - 1)),
                      nodes.at(static_cast<std::size_t>(segment.to - 1))};
}

} // namespace

// The agent keeps the path and both nodes by pointer, so they have to exist before the player is
// made. The start point should lie on the leg between origin and destination.
GameObject& AddPlayerCharacter(Scene& scene, Vec2 at, NavPath& path, NavNode& origin,
                               NavNode& destination) {
    GameObject& player = scene.CreateObject("Player");
    player.tag = "NavAgent";
    player.transform().localPosition = Vec3(at);
    auto& body = player.AddComponent<platform::BoxCollider2D>();
    body.size = {0.5f, 0.5f};
    body.hasBody = true;
    player.AddComponent<platform::Animator>().SetController(PlayerAnimatorController());
    AddPlayerSkeleton(player);
    player.AddComponent<Player>();
    player.AddComponent<PlayerFootsteps>();
    // With no position of its own, the foot detector sits at the player's origin, on the path. As
    // a trigger it detects overlaps without pushing against anything, unlike the body box above.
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
    agent.originNode = &origin;
    agent.destinationNode = &destination;
    return player;
}

namespace {

void AddCamera(Scene& scene, const RoomFrame& frame) {
    GameObject& camera = AddMainCamera(scene, frame.camera);
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.maxSize = frame.cameraSize;
    follow.followSpeed = 2;
    follow.xMin = frame.cameraXMin;
    follow.xMax = frame.cameraXMax;
    // Both limits take the same value, so the vertical range is a single height, and just the x
    // bounds can leave room to follow.
    follow.yMin = frame.cameraY;
    follow.yMax = frame.cameraY;
    follow.offset = frame.cameraOffset;
    camera.AddComponent<CameraCrop>();
    camera.AddComponent<cameraZoomController>();
}

} // namespace

// Chain({-4, 0, 4}, -2) gives nodes with neighbours {2}, {1, 3} and {2}, and segments 1-2 and 2-3.
// The list must not be empty, since the first node is read for the character's place, and
// AddRoomFrame needs at least two nodes for the default destination of 2.
RoomFrame RoomFrame::Chain(std::initializer_list<float> xs, float y) {
    RoomFrame frame;
    const int count = static_cast<int>(xs.size());
    for (float x : xs) {
        const int number = static_cast<int>(frame.nodes.size()) + 1;
        RoomFrame::Node node{{x, y}, {}};
        // Node 1 has nothing before it; each later node adds the segment that joins it to the one
        // before, so n nodes give n - 1 segments.
        if (number > 1) {
            node.neighbours.push_back(number - 1);
            frame.segments.push_back({number - 1, number});
        }
        if (number < count) {
            node.neighbours.push_back(number + 1);
        }
        frame.nodes.push_back(std::move(node));
    }
    frame.characterAt = frame.nodes.front().at;
    return frame;
}

void AddRoomFrame(Scene& scene, const RoomFrame& frame) {
    AddSceneLoader(scene);
    AddCamera(scene, frame);
    GameObject& pathObject = scene.CreateObject("Path (1)");
    auto& path = pathObject.AddComponent<NavPath>();
    const std::vector<NavNode*> nodes = AddNodes(scene, pathObject, frame);
    for (const RoomFrame::Segment& segment : frame.segments) {
        AddSegment(scene, segment, nodes, frame);
    }
    // The frame's origin and destination have to name existing nodes, whatever place the character
    // stands at.
    AddPlayerCharacter(scene, frame.characterAt, path,
                       *nodes.at(static_cast<std::size_t>(frame.originNode - 1)),
                       *nodes.at(static_cast<std::size_t>(frame.destinationNode - 1)));
    scene.CreateObject("RoomAgentPosition").AddComponent<RoomAgentPosition>();
    AddHelpFigureMarker(scene, frame.helpFigureAt, frame.helpFigureScale, frame.helpFigureOrder);
}

GameObject& AddInteractable(Scene& scene, const char* name, Vec2 at, Vec2 size, bool trigger) {
    GameObject& object = scene.CreateObject(name);
    object.tag = "Interactable";
    object.layer = Episode1Layers::Interactable;
    // In front of the floor, so a press on the object reaches its own collider.
    object.transform().localPosition = {at.x, at.y, -0.5f};
    auto& collider = object.AddComponent<platform::BoxCollider2D>();
    collider.size = size;
    collider.isTrigger = trigger;
    return object;
}

GameObject& AddMarker(Scene& scene, const std::string& name, Vec2 at) {
    GameObject& marker = scene.CreateObject(name);
    marker.transform().localPosition = Vec3(at);
    return marker;
}

// The box is a trigger, so the door does not block the player's solid body.
DoorInteraction& AddDoor(Scene& scene, const char* name, Vec2 at, int toRoom, int fromRoom) {
    GameObject& object = AddInteractable(scene, name, at, {1, 2.5f}, true);
    auto& door = object.AddComponent<DoorInteraction>();
    LeadDoorInto(door, toRoom, fromRoom);
    door.IsEnabled = true;
    return door;
}
