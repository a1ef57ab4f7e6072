#pragma once

#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/NavPathDetector.h"
#include "platform/animation.h"
#include "platform/geometry.h"
#include "platform/scene.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The data of a small room with a walkable graph: nodes "Node (1)", "Node (2)", … under
// "Path (1)" (neighbours by index), floor detectors over their nodes, and the character
// "Player" (tagged "NavAgent", with an animator, a solid body, a foot detector "FootDetector"
// and a renderer "Body" whose child "LayerProbe" carries a small trigger).
struct NavRoomLayout {
    struct Node {
        platform::Vec2 at;
        std::vector<int> neighbours;
        bool isDeadEnd = false;
    };
    // A detector's node index that stands for an absent entry.
    static constexpr int kAbsent = -1;
    struct Detector {
        std::string name;
        std::vector<int> nodes;
    };
    std::vector<Node> nodes;
    std::vector<Detector> detectors;
    platform::Vec2 agentAt;
    int originNode = 0;
    int destinationNode = 0;
    bool withAnimator = true;
    // The character's controller; without one, a controller of parameters only.
    std::shared_ptr<const platform::AnimatorController> animatorController;
    bool withRoomAgentPosition = true;
};

// Builds the room: a camera at the origin as in GameWorld, then the layout.
void BuildNavRoom(platform::Scene& scene, const NavRoomLayout& layout);

// A chain of nodes at y = -2 with one detector per segment, each node listing its neighbours
// left then right; the character stands on the first node.
NavRoomLayout ChainLayout(const std::vector<float>& xs);

// The running game in a room built from a layout.
class NavWorld : public GameWorld {
public:
    // Registers the layout under the name and enters it, well past the double-tap window.
    void Enter(const NavRoomLayout& layout, const std::string& name = "NavRoom");
    // Taps the screen at a world point.
    void TapAt(float worldX, float worldY);
    // Runs frames until the character stands, at most for the given seconds.
    void WalkUntilStanding(double maxSeconds = 10);

    NavAgent& agent() const;
    NavNode& node(int number) const;
    NavPathDetector& pathDetector(const std::string& name) const;
    platform::Vec2 agentPosition() const;
};

// Whether two points lie within a thousandth of a unit: screen taps and float steps land that
// close to the world points meant.
::testing::AssertionResult Near(platform::Vec2 actual, platform::Vec2 expected);
