#include "BenchEngine.h"
#include "base/GlobalProperties.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "input/ClickDetector.h"
#include "navigation/Extensions.h"
#include "navigation/NavAgent.h"
#include "navigation/NavNode.h"
#include "navigation/NavPathDetector.h"
#include "navigation/NavPathFinder.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

// Links a and b both ways.
void Link(NavNode& a, NavNode& b) {
    a.nodes.push_back(&b);
    b.nodes.push_back(&a);
}

std::vector<NavNode*> Nodes(Scene& scene, int count, const std::function<Vec2(int)>& at) {
    std::vector<NavNode*> nodes;
    for (int i = 0; i < count; ++i) {
        GameObject& object = scene.CreateObject("Node (" + std::to_string(i + 1) + ")");
        object.transform().localPosition = Vec3(at(i));
        nodes.push_back(&object.AddComponent<NavNode>());
    }
    return nodes;
}

// A chain; the search runs end to end.
std::vector<NavNode*> Chain(Scene& scene, int count) {
    auto nodes = Nodes(scene, count, [](int i) { return Vec2{float(i), 0}; });
    for (int i = 0; i + 1 < count; ++i) {
        Link(*nodes[i], *nodes[i + 1]);
    }
    return nodes;
}

// A grid ten nodes wide (two for the smallest), each node listing down, left, right, up; the
// search runs corner to corner.
std::vector<NavNode*> Grid(Scene& scene, int count) {
    const int width = count >= 100 ? 10 : 2;
    auto nodes = Nodes(scene, count, [width](int i) {
        return Vec2{float(i % width), float(i / width)};
    });
    for (int i = 0; i < count; ++i) {
        if (i % width + 1 < width) {
            Link(*nodes[i], *nodes[i + 1]);
        }
        if (i + width < count) {
            Link(*nodes[i], *nodes[i + width]);
        }
    }
    return nodes;
}

// A binary tree whose leaves are dead ends; the search runs from the root to the last leaf, so
// it enters and abandons every earlier branch.
std::vector<NavNode*> Tree(Scene& scene, int count) {
    auto nodes = Nodes(scene, count, [](int i) { return Vec2{float(i), float(i % 7)}; });
    for (int i = 1; i < count; ++i) {
        Link(*nodes[(i - 1) / 2], *nodes[i]);
    }
    return nodes;
}

// The grid and one node beside it that nothing lists: the reachability walk finds it out of
// reach in one pass over the grid (the search itself, which searched branch points again after
// every backtrack, took steps that grew with the square of the nodes).
std::vector<NavNode*> GridToUnreachable(Scene& scene, int count) {
    auto nodes = Grid(scene, count);
    nodes.push_back(Nodes(scene, 1, [](int) { return Vec2{-1, -1}; }).front());
    return nodes;
}

NavTimeStamp CurrentStamp(NavNode& probe) {
    std::vector<NavNode*> list;
    Extensions::AddNode(list, &probe);
    return probe.TimeStamp();
}

void FindPathOn(benchmark::State& state,
                const std::function<std::vector<NavNode*>(Scene&, int)>& build) {
    BenchEngine bench("tarrowden-nav-bench");
    std::vector<NavNode*> nodes;
    const int count = static_cast<int>(state.range(0));
    bench.engine->scenes().Register("Graph", [&](Scene& scene) { nodes = build(scene, count); });
    bench.engine->scenes().LoadSceneNow("Graph");
    NavNode& probe = *nodes.front();
    NavTimeStamp stamps = 0;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        const NavTimeStamp before = CurrentStamp(probe);
        const std::uint64_t stepsBefore = NavPathFinder::Steps();
        benchmark::DoNotOptimize(NavPathFinder::FindPath(nullptr, nodes.front(), nodes.back()));
        steps = NavPathFinder::Steps() - stepsBefore;
        stamps = CurrentStamp(probe) - before - 1;
    }
    // Each stamp would have cost a 1-ms pause with a wall-clock stamp.
    state.counters["stamps"] = double(stamps);
    state.counters["steps"] = double(steps);
    state.SetComplexityN(count);
}

void BM_FindPathChain(benchmark::State& state) {
    FindPathOn(state, Chain);
}
void BM_FindPathGrid(benchmark::State& state) {
    FindPathOn(state, Grid);
}
void BM_FindPathTree(benchmark::State& state) {
    FindPathOn(state, Tree);
}
void BM_FindPathGridToUnreachable(benchmark::State& state) {
    FindPathOn(state, GridToUnreachable);
}
// The fitted growth (BigO) is over the graph's node count.
BENCHMARK(BM_FindPathChain)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathGrid)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathTree)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathGridToUnreachable)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// A room of 30 nodes in three rows of ten, 40 edges (27 along the rows, 13 between them), one
// floor detector per edge, and the character on the first node.
struct Room {
    std::vector<NavNode*> nodes;
    NavAgent* agent = nullptr;

    static constexpr float kSpacing = 1.5f;
    static Vec2 At(int i) { return {(i % 10 - 4.5f) * kSpacing, (i / 10 - 1) * kSpacing}; }

    void Build(Scene& scene) {
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().localPosition = {0, 0, -10};
        camera.AddComponent<platform::Camera>();
        nodes = Nodes(scene, 30, At);
        for (int i = 0; i < 30; ++i) {
            if (i % 10 < 9) {
                Edge(scene, i, i + 1);
            }
        }
        const int rungs[13][2] = {{0, 10},  {3, 13},  {6, 16},  {9, 19},  {10, 20},
                                  {12, 22}, {14, 24}, {16, 26}, {18, 28}, {19, 29},
                                  {1, 11},  {5, 15},  {8, 18}};
        for (const auto& rung : rungs) {
            Edge(scene, rung[0], rung[1]);
        }
        BuildAgent(scene);
    }
    void Edge(Scene& scene, int a, int b) {
        Link(*nodes[a], *nodes[b]);
        GameObject& floor = scene.CreateObject("Floor");
        floor.layer = Episode1Layers::Floor;
        const Vec2 from = At(a);
        const Vec2 to = At(b);
        floor.transform().localPosition = Vec3((from + to) * 0.5f);
        floor.AddComponent<platform::BoxCollider2D>().size = {std::abs(to.x - from.x) + 0.5f,
                                                              std::abs(to.y - from.y) + 0.5f};
        floor.AddComponent<NavPathDetector>().nodes = {nodes[a], nodes[b]};
    }
    void BuildAgent(Scene& scene) {
        GameObject& player = scene.CreateObject("Player");
        player.SetTag("NavAgent");
        GameObject& foot = scene.CreateObject("FootDetector", &player);
        auto& collider = foot.AddComponent<platform::CircleCollider2D>();
        collider.radius = 0.1f;
        collider.isTrigger = true;
        collider.hasBody = true;
        agent = &player.AddComponent<NavAgent>();
        agent->navPathDetector = &foot;
    }
    void PutAgentOnFirstNode() const {
        agent->transform().SetPosition(Vec3(At(0)));
        agent->originNode = nodes.front();
        agent->destinationNode = nodes.front();
        agent->canMove = false;
    }
};

struct RoomBench {
    BenchEngine bench{"tarrowden-nav-bench"};
    Room room;

    RoomBench() {
        auto& scenes = bench.engine->scenes();
        bench.engine->input().SetScreenSize(1920, 1080);
        RegisterEpisode1Scenes(scenes, bench.engine->layers());
        scenes.Register("NavRoom", [this](Scene& scene) { room.Build(scene); });
        scenes.LoadSceneNow("PersistentScene");
        bench.engine->Frame(1.0 / 60); // the controller's first frame asks for the splash screen
        scenes.LoadSceneNow("NavRoom");
        bench.engine->Frame(1.0 / 60);
        room.PutAgentOnFirstNode();
    }
};

// One tap on the floor at the far corner of the room: the detectors' hit test and handlers,
// with the tap's two searches and the agent's one.
void BM_TapOn30NodeRoom(benchmark::State& state) {
    RoomBench setup;
    platform::Input& input = setup.bench.engine->input();
    const Vec2 target = Room::At(29) - Vec2{Room::kSpacing * 0.5f, 0};
    input.SetPointer(true, {960 + target.x * 108, 540 + target.y * 108});
    input.BeginFrame();
    ClickDetector& detector = *GlobalProperties::ClickDetector();
    NavNode& probe = *setup.room.nodes.front();
    NavTimeStamp stamps = 0;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        setup.room.PutAgentOnFirstNode();
        const NavTimeStamp before = CurrentStamp(probe);
        const std::uint64_t stepsBefore = NavPathFinder::Steps();
        detector.DoCheckClick();
        steps = NavPathFinder::Steps() - stepsBefore;
        stamps = CurrentStamp(probe) - before - 1;
    }
    state.counters["path_nodes"] = double(setup.room.agent->pathNodes.size());
    state.counters["stamps"] = double(stamps);
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_TapOn30NodeRoom)->Unit(benchmark::kMicrosecond);

// What the arrival checks of one physics step cost: every node's ray casts, 80 rays.
void BM_AllNodesDoRayCastIn30NodeRoom(benchmark::State& state) {
    RoomBench setup;
    setup.room.agent->transform().SetPosition(Vec3(Room::At(4) + Vec2{0.7f, 0}));
    int onEdge = 0;
    for (auto _ : state) {
        onEdge = 0;
        for (const NavNode* node : setup.room.nodes) {
            onEdge += node->DoRayCast() ? 1 : 0;
        }
        benchmark::DoNotOptimize(onEdge);
    }
    state.counters["nodes_detecting"] = onEdge;
}
BENCHMARK(BM_AllNodesDoRayCastIn30NodeRoom)->Unit(benchmark::kMicrosecond);

} // namespace
