/*
 * Runs NavPathFinder and a plain reference search on the same random graphs and demands the same
 * outcome, down to the order of the stamps. For each graph Compare draws a Start, and RunSearch
 * gives each search its own copy of it and resets the nodes' stamps, because both work on the same
 * nodes. The results are turned into node numbers and relative stamps, so the ever-growing stamp
 * counter does not show in them. A graph depends on its seed alone, which makes a failure
 * repeatable.
 */
#include "navigation/Extensions.h"
#include "navigation/NavNode.h"
#include "navigation/NavPathFinder.h"
#include "platform/scene.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using NodeList = std::vector<NavNode*>;

namespace {

// The search written down step by step, with plain lists: what FindPath must reproduce.
struct ReferenceSearch {
    NavNode* target;
    bool allowToFind = true;

    // A null pointer can be looked up as well, which the candidate filter uses to admit one absent
    // entry.
    static bool Contains(const NodeList& list, const NavNode* node) {
        return std::find(list.begin(), list.end(), node) != list.end();
    }

    // One step of a depth-first search: it puts the node on the path, tries its neighbours in
    // listed order through Fn2 and, at a dead end, goes back to the latest branch point. Once the
    // target is found allowToFind turns false, and that keeps the calls still open from adding
    // nodes or searching on while they return.
    NavNode* Fn1(NavNode* node, NodeList& pathNodes, NodeList& forbidden, NodeList* stack) {
        // An empty path counts as a new search, so a flag left false by an earlier one is switched
        // on again.
        if (pathNodes.empty()) {
            allowToFind = true;
        }
        if (node == target) {
            // A target reached through Fn2 is already on the path and the flag is already off. The
            // node is added here when Fn1 is entered with the target itself, for example when
            // start and target are the same.
            if (!Contains(pathNodes, node) && allowToFind) {
                Extensions::AddNode(pathNodes, node);
            }
            allowToFind = false;
            return node;
        }
        if (node == nullptr) {
            return nullptr;
        }
        if (!Contains(pathNodes, node) && allowToFind) {
            Extensions::AddNode(pathNodes, node);
        }
        NodeList candidates;
        for (NavNode* n : node->nodes) {
            // Absent entries count once (two would make a branch point that never ends).
            if (!Contains(pathNodes, n) && !Contains(forbidden, n) &&
                (n != nullptr || !Contains(candidates, nullptr))) {
                candidates.push_back(n);
            }
        }
        NodeList sortedStack;
        if (candidates.size() >= 2 && allowToFind) {
            // Two or more ways on make this node a branch point. Adding it stamps it anew, later
            // than what the path holds so far, so nodes added from here on have a greater stamp
            // than the branch point. The retreat below relies on that.
            Extensions::AddNode(*stack, node);
            sortedStack = *stack;
            // Sorts by stamp so that back() is the latest branch point. Drawn stamps can be equal,
            // and the stable sort then keeps the order of the stack.
            std::stable_sort(sortedStack.begin(), sortedStack.end(), [](NavNode* a, NavNode* b) {
                return a->TimeStamp() < b->TimeStamp();
            });
            // Deeper calls get the sorted copy, so what they push and pop does not reach the
            // caller's stack, which keeps the node added above.
            stack = &sortedStack;
        }
        NavNode* result = nullptr;
        for (NavNode* c : candidates) {
            if (allowToFind) {
                // The candidate joins the path before it is explored, so deeper calls do not enter
                // it again. For a null candidate AddNode changes nothing and Fn2 returns null.
                Extensions::AddNode(pathNodes, c);
            }
            if (allowToFind) {
                result = Fn2(c, pathNodes, forbidden, stack);
            }
        }
        // Dead end with a branch point left. For A:B,C with B:A, A gets stamp 1, then 2 as branch
        // point, and B gets 3. B has no way on, so A is popped, B (3 > 2) moves from the path to
        // the forbidden list, and A is tried again with C alone.
        if (result == nullptr && node != target && allowToFind && !stack->empty()) {
            NavNode* b = stack->back();
            stack->pop_back();
            if (!pathNodes.empty()) {
                // Loops over a copy because entries are erased from pathNodes on the way. A
                // repeated node is visited once per entry, and each visit erases one.
                const NodeList copy = pathNodes;
                for (NavNode* entry : copy) {
                    if (entry->TimeStamp() > b->TimeStamp()) {
                        pathNodes.erase(std::find(pathNodes.begin(), pathNodes.end(), entry));
                        forbidden.push_back(entry);
                    }
                }
            }
            if (allowToFind) {
                return Fn1(b, pathNodes, forbidden, stack);
            }
        }
        // With nothing found and no branch point left, result is null and the call with null ends
        // the search.
        return allowToFind ? Fn1(result, pathNodes, forbidden, stack) : nullptr;
    }

    NavNode* Fn2(NavNode* n, NodeList& pathNodes, NodeList& forbidden, NodeList* stack) {
        if (n == nullptr) {
            return nullptr;
        }
        if (n == target) {
            // The flag goes off before Fn1 runs, so Fn1 merely returns the target, which the
            // caller has already put on the path.
            allowToFind = false;
        }
        return Fn1(n, pathNodes, forbidden, stack);
    }
};

// How a random graph is drawn.
struct GraphShape {
    int nodes;
    int maxNeighbours;
    bool twoWay;
};

// What one search left behind, in node numbers: the lists, the flag and every node's stamp
// counted from the search's first one (0 for a node the search did not stamp).
struct Outcome {
    std::vector<int> path;
    std::vector<int> forbidden;
    std::vector<int> stack;
    bool allowToFind;
    std::vector<NavTimeStamp> stamps;
};

class RandomGraph {
public:
    RandomGraph(platform::Scene& scene, std::mt19937& random, GraphShape shape) {
        // All nodes exist before the first edge is drawn, so an edge can lead to any node,
        // including the one it starts from. Repeated edges are possible too.
        for (int i = 0; i < shape.nodes; ++i) {
            nodes_.push_back(
                &scene.CreateObject("Node " + std::to_string(i)).AddComponent<NavNode>());
        }
        for (NavNode* node : nodes_) {
            const int count = Draw(random, 0, shape.maxNeighbours);
            for (int k = 0; k < count; ++k) {
                NavNode* neighbour = Pick(random, 6); // one in six absent
                node->nodes.push_back(neighbour);
                if (shape.twoWay && neighbour != nullptr) {
                    // The way back is added to the neighbour's own list, so in two-way graphs a
                    // list can grow longer than maxNeighbours.
                    neighbour->nodes.push_back(node);
                }
            }
        }
    }

    NavNode* Pick(std::mt19937& random, int absentOneIn) const {
        // With absentOneIn = 6 a draw from 1 to 6 gives null on a 1 and a present node otherwise.
        return Draw(random, 1, absentOneIn) == 1 ? nullptr : PickPresent(random);
    }

    NavNode* PickPresent(std::mt19937& random) const {
        // Draw includes both ends, hence the size minus one. The graph must have at least one
        // node.
        return nodes_[static_cast<std::size_t>(Draw(random, 0, int(nodes_.size()) - 1))];
    }

    // A few of the graph's nodes, repeats allowed.
    NodeList Some(std::mt19937& random, int most) const {
        NodeList list;
        for (int k = Draw(random, 0, most); k > 0; --k) {
            list.push_back(PickPresent(random));
        }
        return list;
    }

    // Gives the nodes the stamps (all 0 when none are given).
    void SetStamps(const std::vector<NavTimeStamp>& stamps) const {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            nodes_[i]->SetTimeStamp(stamps.empty() ? 0 : stamps[i]);
        }
    }

    std::vector<NavTimeStamp> DrawStamps(std::mt19937& random, int below) const {
        std::vector<NavTimeStamp> stamps;
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            // Values run from 0 to below - 1 and may repeat, which gives the search branch points
            // with equal stamps to put in order.
            stamps.push_back(NavTimeStamp(Draw(random, 0, below - 1)));
        }
        return stamps;
    }

    std::vector<int> Numbers(const NodeList& list) const {
        std::vector<int> numbers;
        for (const NavNode* node : list) {
            // Absent entries become -1, which no node has as its number, so they stay visible in a
            // comparison.
            numbers.push_back(node == nullptr ? -1 : Number(node));
        }
        return numbers;
    }

    // Whether the edges lead from one node to the other (a breadth-first walk).
    static bool Reaches(NavNode* from, NavNode* to) {
        NodeList seen{from};
        // Goes by index because seen grows during the loop, which could invalidate iterators. A
        // null start fails the condition at once and reaches nothing, and a start equal to the
        // target counts as reached.
        for (std::size_t i = 0; from != nullptr && i < seen.size(); ++i) {
            if (seen[i] == to) {
                return true;
            }
            for (NavNode* n : seen[i]->nodes) {
                if (n != nullptr && !ReferenceSearch::Contains(seen, n)) {
                    seen.push_back(n);
                }
            }
        }
        return false;
    }

    std::vector<NavTimeStamp> StampsSince(NavTimeStamp start) const {
        std::vector<NavTimeStamp> stamps;
        for (const NavNode* node : nodes_) {
            // Counts from the start value because the counter runs on from one search to the next.
            // With start 1005 a node stamped 1007 gives 2, and one still holding an earlier 700
            // gives 0.
            stamps.push_back(node->TimeStamp() > start ? node->TimeStamp() - start : 0);
        }
        return stamps;
    }

    static int Draw(std::mt19937& random, int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    }

private:
    int Number(const NavNode* node) const {
        return int(std::find(nodes_.begin(), nodes_.end(), node) - nodes_.begin());
    }

    std::vector<NavNode*> nodes_;
};

// The stamp the next AddNode will give, without stamping any of the graph's nodes.
NavTimeStamp StampsSoFar(NavNode& probe) {
    NodeList list;
    const NavTimeStamp kept = probe.TimeStamp();
    // Reading the counter uses up one stamp, which goes to the probe and a throwaway list. The
    // probe's own stamp is put back afterwards.
    Extensions::AddNode(list, &probe);
    const NavTimeStamp now = probe.TimeStamp();
    probe.SetTimeStamp(kept);
    return now;
}

// The lists a search starts from: empty for FindPath, or drawn for a search resumed through Fn1.
struct Start {
    NavNode* from = nullptr;
    NavNode* to = nullptr;
    NodeList path;
    NodeList forbidden;
    NodeList stack;
    bool allowToFind = true;
    // Stamps from earlier searches, all below kEarlierStamps.
    std::vector<NavTimeStamp> stamps;
};

constexpr int kEarlierStamps = 1000;

// Takes start by value: the search changes the lists in this copy, and the caller can hand the
// same Start to the other search. The search returns its final flag, while the lists are read from
// the copy.
template <class Search>
Outcome RunSearch(const RandomGraph& graph, NavNode& probe, Start start, Search search) {
    // Drives the counter past the drawn stamps, which stay below 1000. Otherwise a node with an
    // earlier 900 could look newer than a branch point stamped 20 and be thrown off the path.
    while (StampsSoFar(probe) <= kEarlierStamps) {
        Extensions::Stamp(probe);
    }
    // Wipes what the previous search left on the shared nodes. This has to come before the search,
    // whose branch points are compared by stamp.
    graph.SetStamps(start.stamps);
    const NavTimeStamp before = StampsSoFar(probe);
    const bool allowToFind = search(start);
    return {graph.Numbers(start.path), graph.Numbers(start.forbidden), graph.Numbers(start.stack),
            allowToFind, graph.StampsSince(before)};
}

Outcome RunReference(const RandomGraph& graph, NavNode& probe, const Start& start) {
    return RunSearch(graph, probe, start, [](Start& s) {
        // The reference carries its flag as a member, starting from the drawn value, and so leaves
        // NavPathFinder's static flag alone.
        ReferenceSearch reference{s.to, s.allowToFind};
        reference.Fn1(s.from, s.path, s.forbidden, &s.stack);
        return reference.allowToFind;
    });
}

struct PathSearchDifferentialTest : ::testing::Test {
    TestWorld world;
    // A node of the same scene but not of the random graph, so stamping it to read the counter
    // does not affect the nodes being compared.
    NavNode* probe = nullptr;
    // How many FindPath cases had a reachable target, so searched as the reference does.
    int reachable = 0;

    // Compares the two searches on `count` graphs of the shape drawn from the seed; `resumed`
    // starts them through Fn1 from drawn lists instead of FindPath's empty ones.
    void Compare(GraphShape shape, int count, unsigned seed, bool resumed) {
        for (int g = 0; g < count; ++g) {
            // Each graph has its own seed, so a failure reported as "graph 7" can be repeated
            // alone with seed + 7. The order of the draws below is part of that: moving one
            // changes the graphs and starts that follow from a seed.
            std::mt19937 random(seed + static_cast<unsigned>(g));
            world.Load("Graph", [&](platform::Scene& scene) {
                probe = &scene.CreateObject("Probe").AddComponent<NavNode>();
                const RandomGraph graph(scene, random, shape);
                Start start;
                // The start is absent in one of twenty draws, but the target is always present,
                // since the search answers an absent one with an error.
                start.from = graph.Pick(random, 20);
                start.to = graph.PickPresent(random);
                if (resumed) {
                    start.path = graph.Some(random, 4);
                    start.forbidden = graph.Some(random, 3);
                    start.stack = graph.Some(random, 3);
                    // Draws 0 to 3, so one resumed search in four starts with the flag off.
                    start.allowToFind = RandomGraph::Draw(random, 0, 3) > 0;
                    start.stamps = graph.DrawStamps(random, kEarlierStamps);
                }
                CompareOn(graph, start, resumed, g);
            });
            // Stops at the first graph that differs, so its number is not buried under later
            // failures.
            if (HasFailure()) {
                return;
            }
        }
    }

    void CompareOn(const RandomGraph& graph, const Start& start, bool resumed, int g) {
        // The reference runs even when its result is replaced below, because the number of stamps
        // is taken from it.
        Outcome expected = RunReference(graph, *probe, start);
        if (!resumed) { // FindPath keeps its other lists to itself
            expected.forbidden.clear();
            expected.stack.clear();
            if (!RandomGraph::Reaches(start.from, start.to)) {
                // FindPath gives up on an unreachable target without searching.
                expected = {{}, {}, {}, true, std::vector<NavTimeStamp>(expected.stamps.size())};
            } else {
                ++reachable;
            }
        }
        const Outcome actual = RunSearch(graph, *probe, start, [resumed](Start& s) {
            // The flag is static and still holds what the previous search left, so it has to be
            // set for each run.
            NavPathFinder::allowToFind = s.allowToFind;
            if (resumed) {
                NavPathFinder::Fn1(s.from, s.to, &s.path, &s.forbidden, &s.stack);
            } else {
                s.path = NavPathFinder::FindPath(nullptr, s.from, s.to);
            }
            return NavPathFinder::allowToFind;
        });
        EXPECT_EQ(actual.path, expected.path) << "graph " << g;
        EXPECT_EQ(actual.forbidden, expected.forbidden) << "graph " << g;
        EXPECT_EQ(actual.stack, expected.stack) << "graph " << g;
        EXPECT_EQ(actual.allowToFind, expected.allowToFind) << "graph " << g;
        EXPECT_EQ(actual.stamps, expected.stamps) << "graph " << g;
    }
};

} // namespace

TEST_F(PathSearchDifferentialTest, FindPathMatchesTheStepByStepSearchOnDirectedGraphs) {
    Compare({12, 3, false}, 2000, 1000, false);
    Compare({60, 4, false}, 500, 5000, false);
    // Guards against an empty success: with an unreachable target just an empty path is compared,
    // so more than 500 of the 2500 graphs must really have been searched.
    EXPECT_GT(reachable, 500);
}

TEST_F(PathSearchDifferentialTest, FindPathMatchesTheStepByStepSearchOnTwoWayGraphs) {
    // The seeds of this run start at 11000 and 15000 and do not overlap those of the other tests,
    // so no seed is used twice.
    Compare({12, 2, true}, 2000, 11000, false);
    Compare({80, 2, true}, 500, 15000, false);
    EXPECT_GT(reachable, 1000);
}

TEST_F(PathSearchDifferentialTest, Fn1FromGivenListsMatchesTheStepByStepSearch) {
    // Resumed runs compare the forbidden list and the stack as well, which FindPath does not hand
    // out. They do not count towards reachable, so there is no minimum to check here.
    Compare({10, 3, false}, 1500, 21000, true);
    Compare({10, 2, true}, 1500, 25000, true);
}
