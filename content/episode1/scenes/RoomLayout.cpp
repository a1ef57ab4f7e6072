#include "content/episode1/scenes/RoomLayout.h"

#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/PlayerAnimatorController.h"
#include "content/episode1/scenes/PlayerSkeleton.h"
#include "content/episode1/scenes/RoomEntrances.h"
#include "content/episode1/scenes/SceneFlowObjects.h"
#include "core/RoomAgentPosition.h"
#include "inventory/Item.h"
#include "navigation/NavAgent.h"
#include "navigation/NavLoadRoomSensor.h"
#include "navigation/NavNode.h"
#include "navigation/NavPath.h"
#include "navigation/NavPathDetector.h"
#include "navigation/Player.h"
#include "navigation/PlayerFootsteps.h"
#include "platform/animation.h"
#include "platform/physics2d.h"
#include "platform/render.h"

#include <algorithm>

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kHelpFigureScale = 1;
constexpr int kHelpFigureOrder = 5;

std::string Numbered(const char* what, std::size_t index) {
    return std::string(what) + " (" + std::to_string(index + 1) + ")";
}

std::vector<NavNode*> BuildNodes(Scene& scene, GameObject& path, const RoomFloor& floor) {
    std::vector<NavNode*> nodes;
    for (std::size_t i = 0; i < floor.nodes.size(); ++i) {
        GameObject& object = scene.CreateObject(Numbered("Node", i), &path);
        object.transform().localPosition = Vec3(floor.nodes[i].at);
        nodes.push_back(&object.AddComponent<NavNode>());
        nodes.back()->isDeadEnd = floor.nodes[i].isDeadEnd;
    }
    for (std::size_t i = 0; i < floor.nodes.size(); ++i) {
        for (int neighbour : floor.nodes[i].neighbours) {
            nodes[i]->nodes.push_back(nodes.at(static_cast<std::size_t>(neighbour)));
        }
    }
    return nodes;
}

// A box over the edge's two nodes, reaching the floor's height above and below them.
void BuildDetector(Scene& scene, const RoomFloor& floor, std::size_t from, std::size_t to,
                   NavNode& a, NavNode& b) {
    const Vec2 low{std::min(a.Position().x, b.Position().x),
                   std::min(a.Position().y, b.Position().y)};
    const Vec2 high{std::max(a.Position().x, b.Position().x),
                    std::max(a.Position().y, b.Position().y)};
    GameObject& object = scene.CreateObject("Floor (" + std::to_string(from + 1) + "-" +
                                            std::to_string(to + 1) + ")");
    object.layer = Episode1Layers::Floor;
    object.transform().localPosition = Vec3((low + high) * 0.5f);
    object.AddComponent<platform::BoxCollider2D>().size =
        high - low + Vec2{0.5f, 2 * floor.detectorHeight};
    object.AddComponent<NavPathDetector>().nodes = {&a, &b};
}

void BuildDetectors(Scene& scene, const RoomFloor& floor, const std::vector<NavNode*>& nodes) {
    for (std::size_t i = 0; i < floor.nodes.size(); ++i) {
        for (int neighbour : floor.nodes[i].neighbours) {
            const auto j = static_cast<std::size_t>(neighbour);
            if (i < j) {
                BuildDetector(scene, floor, i, j, *nodes[i], *nodes[j]);
            }
        }
    }
}

GameObject& AddTriggerChild(Scene& scene, const char* name, GameObject& parent, Vec2 offset,
                            Vec2 size) {
    GameObject& child = scene.CreateObject(name, &parent);
    child.transform().localPosition = Vec3(offset);
    auto& collider = child.AddComponent<platform::BoxCollider2D>();
    collider.size = size;
    collider.isTrigger = true;
    collider.hasBody = true;
    return child;
}

void BuildPlayer(Scene& scene, Vec2 at, NavPath& path, NavNode* origin, NavNode* destination) {
    GameObject& player = scene.CreateObject("Player");
    player.SetTag("NavAgent");
    player.transform().localPosition = Vec3(at);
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
    scene.CreateObject("Body", &player).AddComponent<platform::SpriteRenderer>().sprite = "Player";
    GameObject& trigger = AddTriggerChild(scene, "CollisionTrigger", player, {0, 0.5f}, {0.6f, 1});
    auto& agent = player.AddComponent<NavAgent>();
    agent.navPathDetector = &foot;
    agent.collisionTrigger = &trigger;
    agent.path = &path;
    agent.originNode = origin;
    agent.destinationNode = destination;
}

} // namespace

RoomFloor FloorChain(std::initializer_list<float> xs, float y) {
    RoomFloor floor;
    const int count = static_cast<int>(xs.size());
    int index = 0;
    for (float x : xs) {
        FloorNode node{{x, y}, {}};
        if (index > 0) {
            node.neighbours.push_back(index - 1);
        }
        if (index + 1 < count) {
            node.neighbours.push_back(index + 1);
        }
        floor.nodes.push_back(node);
        ++index;
    }
    return floor;
}

std::vector<NavNode*> BuildFloor(Scene& scene, const RoomFloor& floor, Vec2 agentAt, int originNode,
                                 int destinationNode) {
    GameObject& pathObject = scene.CreateObject("Path (1)");
    auto& path = pathObject.AddComponent<NavPath>();
    const std::vector<NavNode*> nodes = BuildNodes(scene, pathObject, floor);
    BuildDetectors(scene, floor, nodes);
    BuildPlayer(scene, agentAt, path, nodes.at(static_cast<std::size_t>(originNode)),
                nodes.at(static_cast<std::size_t>(destinationNode)));
    return nodes;
}

void AddRoomFrame(Scene& scene, Vec3 helpMarker, const RoomCameraFrame& camera) {
    AddRoomCamera(scene, camera);
    scene.CreateObject("RoomAgentPosition").AddComponent<RoomAgentPosition>();
    AddSceneLoader(scene);
    AddHelpFigureMarker(scene, helpMarker, kHelpFigureScale, kHelpFigureOrder);
}

GameObject& AddInteractable(Scene& scene, const std::string& name, Vec2 at, Vec2 size,
                            GameObject* parent) {
    GameObject& object = scene.CreateObject(name, parent);
    object.SetTag("Interactable");
    object.layer = Episode1Layers::Interactable;
    object.transform().localPosition = Vec3(at);
    auto& collider = object.AddComponent<platform::BoxCollider2D>();
    collider.size = size;
    collider.isTrigger = true;
    return object;
}

Pickup& AddRoomItem(Scene& scene, const std::string& name, const std::string& serial, Vec2 at,
                    Pickup::AnimationType animation) {
    GameObject& object = AddInteractable(scene, name, at, {0.6f, 0.6f});
    auto& item = object.AddComponent<Item>();
    item.serial = serial;
    item.inventorySprite = "Popup_" + serial;
    auto& pickup = object.AddComponent<Pickup>();
    pickup.pickUpAnimation = animation;
    pickup.soundName = "FX_Pickup";
    return pickup;
}

GameObject& AddMarker(Scene& scene, const std::string& name, Vec2 at, GameObject* parent) {
    GameObject& marker = scene.CreateObject(name, parent);
    marker.transform().localPosition = Vec3(at);
    return marker;
}

DoorInteraction& AddMapDoor(Scene& scene, const std::string& name, Vec2 at, Vec2 size, int toRoom,
                            int fromRoom, bool enabled, DoorInteraction::AnimationType animation) {
    auto& door = AddInteractable(scene, name, at, size).AddComponent<DoorInteraction>();
    LeadDoorInto(door, toRoom, fromRoom);
    door.IsEnabled = enabled;
    door.openAnimation = animation;
    return door;
}

NavLoadRoomSensor& AddMapPassage(Scene& scene, const std::string& name, Vec2 at, Vec2 size,
                                 int toRoom, int fromRoom) {
    GameObject& object = scene.CreateObject(name);
    object.transform().localPosition = Vec3(at);
    auto& collider = object.AddComponent<platform::BoxCollider2D>();
    collider.size = size;
    collider.isTrigger = true;
    auto& sensor = object.AddComponent<NavLoadRoomSensor>();
    LeadSensorInto(sensor, toRoom, fromRoom);
    return sensor;
}
