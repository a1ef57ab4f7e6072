/*
 * Turns a layout of plain data into a room with a camera, a graph of nodes, floor boxes over the
 * graph and a character wired to it, then enters and drives it. Layouts refer to nodes by index
 * from 0, while the scene names them from 1. Nodes are built first, because detectors and
 * character keep pointers to them. NavWorld registers a layout as a scene, lets it start, and then
 * taps and waits in game time.
 */
#include "support/NavTestRoom.h"

#include "content/episode1/scenes/Episode1Scenes.h"
#include "core/RoomAgentPosition.h"
#include "navigation/NavPath.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render.h"

#include <algorithm>
#include <memory>

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {
std::string NodeName(std::size_t index) {
    // Index 0 becomes "Node (1)".
    return "Node (" + std::to_string(index + 1) + ")";
}

// Returns the nodes in layout order, which lets the callers use layout indexes on the result.
std::vector<NavNode*> BuildNodes(Scene& scene, GameObject& path, const NavRoomLayout& layout) {
    std::vector<NavNode*> nodes;
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        GameObject& object = scene.CreateObject(NodeName(i), &path);
        object.transform().localPosition = Vec3(layout.nodes[i].at);
        nodes.push_back(&object.AddComponent<NavNode>());
        nodes.back()->isDeadEnd = layout.nodes[i].isDeadEnd;
    }
    // Links need a second pass, since a node may list a neighbour that comes later. A link is
    // one-way: for a path in both directions, both nodes must list each other.
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        for (int neighbour : layout.nodes[i].neighbours) {
            nodes[i]->nodes.push_back(nodes[neighbour]);
        }
    }
    return nodes;
}

// A floor box over the detector's present nodes, half a unit wider on every side.
void BuildDetector(Scene& scene, const NavRoomLayout::Detector& data,
                   const std::vector<NavNode*>& nodes, const NavRoomLayout& layout) {
    // The first present node starts the bounds, so that an absent entry is not used as an index.
    // At least one node must be present.
    const auto present = std::find_if(data.nodes.begin(), data.nodes.end(),
                                      [](int index) { return index != NavRoomLayout::kAbsent; });
    Vec2 low = layout.nodes[*present].at;
    Vec2 high = low;
    GameObject& object = scene.CreateObject(data.name);
    object.layer = Episode1Layers::Floor;
    auto& detector = object.AddComponent<NavPathDetector>();
    for (int index : data.nodes) {
        if (index == NavRoomLayout::kAbsent) {
            // The null keeps the entry's place in the list but adds nothing to the box.
            detector.nodes.push_back(nullptr);
            continue;
        }
        const Vec2 at = layout.nodes[index].at;
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        detector.nodes.push_back(nodes[index]);
    }
    object.transform().localPosition = Vec3((low + high) * 0.5f);
    // Nodes at (-6, -2) and (-3, -2) give a centre of (-4.5, -2) and a size of (3, 0) + (1, 1) =
    // (4, 1). The added unit gives a flat row some height and makes the boxes of adjoining
    // segments overlap around their shared node.
    object.AddComponent<platform::BoxCollider2D>().size = high - low + Vec2{1, 1};
}

void BuildAgent(Scene& scene, const NavRoomLayout& layout, NavPath& path,
                const std::vector<NavNode*>& nodes) {
    GameObject& player = scene.CreateObject("Player");
    player.SetTag("NavAgent");
    player.transform().localPosition = Vec3(layout.agentAt);
    auto& body = player.AddComponent<platform::BoxCollider2D>();
    body.size = {0.5f, 0.5f};
    body.hasBody = true;
    // Three cases: the layout's own controller, a bare one with the parameters below, or no
    // Animator at all when withAnimator is false.
    if (layout.withAnimator && layout.animatorController != nullptr) {
        player.AddComponent<platform::Animator>().SetController(layout.animatorController);
    } else if (layout.withAnimator) {
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->AddFloat("Speed")
            .AddTrigger("Pickup")
            .AddTrigger("Pickup_Sit")
            .AddTrigger("UseItem");
        player.AddComponent<platform::Animator>().SetController(std::move(controller));
    }

    GameObject& foot = scene.CreateObject("FootDetector", &player);
    auto& footCollider = foot.AddComponent<platform::CircleCollider2D>();
    footCollider.radius = 0.1f;
    // Foot and probe are triggers; the player's box is not, and is the solid one.
    footCollider.isTrigger = true;
    footCollider.hasBody = true;

    GameObject& renderer = scene.CreateObject("Body", &player);
    renderer.AddComponent<platform::SpriteRenderer>();
    GameObject& probe = scene.CreateObject("LayerProbe", &renderer);
    auto& probeCollider = probe.AddComponent<platform::BoxCollider2D>();
    probeCollider.size = {0.2f, 0.2f};
    probeCollider.isTrigger = true;
    probeCollider.hasBody = true;

    auto& agent = player.AddComponent<NavAgent>();
    agent.navPathDetector = &foot;
    // This is "Body", the parent of the probe, not the probe itself.
    agent.collisionTrigger = &renderer;
    agent.path = &path;
    // A layout without nodes leaves both ends unset. Otherwise both indexes must lie within the
    // list; by default both are 0, so the character starts at rest on the first node.
    if (!nodes.empty()) {
        agent.originNode = nodes[layout.originNode];
        agent.destinationNode = nodes[layout.destinationNode];
    }
}
} // namespace

void BuildNavRoom(Scene& scene, const NavRoomLayout& layout) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().localPosition = {0, 0, -10};
    camera.AddComponent<platform::Camera>();
    GameObject& pathObject = scene.CreateObject("Path (1)");
    auto& path = pathObject.AddComponent<NavPath>();
    const std::vector<NavNode*> nodes = BuildNodes(scene, pathObject, layout);
    for (const auto& detector : layout.detectors) {
        BuildDetector(scene, detector, nodes, layout);
    }
    BuildAgent(scene, layout, path, nodes);
    if (layout.withRoomAgentPosition) {
        scene.CreateObject("RoomAgentPosition").AddComponent<RoomAgentPosition>();
    }
}

NavRoomLayout ChainLayout(const std::vector<float>& xs) {
    // xs needs at least one value, as the first node places the character at the end.
    NavRoomLayout layout;
    const int count = static_cast<int>(xs.size());
    for (int i = 0; i < count; ++i) {
        NavRoomLayout::Node node{{xs[i], -2}, {}};
        if (i > 0) {
            node.neighbours.push_back(i - 1);
        }
        // Three values give the neighbours {1}, {0, 2} and {1}, with detectors "Floor (1-2)" and
        // "Floor (2-3)". The last node starts no segment, so there is one detector fewer than
        // nodes.
        if (i + 1 < count) {
            node.neighbours.push_back(i + 1);
            layout.detectors.push_back(
                {"Floor (" + std::to_string(i + 1) + "-" + std::to_string(i + 2) + ")",
                 {i, i + 1}});
        }
        layout.nodes.push_back(node);
    }
    layout.agentAt = layout.nodes.front().at;
    return layout;
}

void NavWorld::Enter(const NavRoomLayout& layout, const std::string& name) {
    // The layout is captured by value: the builder runs when the scene loads and may run again
    // after the caller's layout is gone.
    engine->scenes().Register(name, [layout](Scene& scene) { BuildNavRoom(scene, layout); });
    Frames(1);
    EnterRoom(name);
    RunSeconds(1);
}

void NavWorld::TapAt(float worldX, float worldY) {
    // Screen() fits here because BuildNavRoom puts the camera at the origin.
    Tap(Screen(worldX, worldY));
}

void NavWorld::WalkUntilStanding(double maxSeconds) {
    // The limit is counted in engine time, so it does not depend on how fast the test machine
    // runs. A character already standing costs no frame.
    const double end = engine->time().time() + maxSeconds;
    while (agent().canMove && engine->time().time() < end) {
        Frames(1);
    }
}

NavAgent& NavWorld::agent() const {
    return *GlobalProperties::Agent();
}

NavNode& NavWorld::node(int number) const {
    // Counts from 1 like the names: node(1) is the layout's node 0.
    return *platform::Scenes()
                .Find("Node (" + std::to_string(number) + ")")
                ->GetComponent<NavNode>();
}

NavPathDetector& NavWorld::pathDetector(const std::string& name) const {
    return *platform::Scenes().Find(name)->GetComponent<NavPathDetector>();
}

Vec2 NavWorld::agentPosition() const {
    return agent().transform().position().xy();
}

::testing::AssertionResult Near(Vec2 actual, Vec2 expected) {
    // At 108 pixels to a unit, this tolerance is about a tenth of a pixel.
    if (Vec2::Distance(actual, expected) <= 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}
