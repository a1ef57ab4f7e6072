/*
 * Checks the path search and its time stamps on small graphs written as text. Build turns the
 * lines into nodes in a loaded scene, and NamesOf turns a path back into names that can be
 * compared. Adding a node to a list through Extensions stamps it and a fresh node reads 0, so the
 * stamps tell which nodes a search touched. The allowToFind flag is static and outlives a call,
 * which is why its value after a search is checked too.
 */
#include "navigation/Extensions.h"
#include "navigation/NavNode.h"
#include "navigation/NavPathFinder.h"
#include "platform/error.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

// A graph written as "A:B,C" lines: node A lists B then C; "-" is an absent entry.
struct Graph {
    std::map<std::string, NavNode*> nodes;

    // Uses at(), so a name missing from the graph throws instead of quietly adding a null node.
    NavNode* operator[](const std::string& name) const { return nodes.at(name); }
};

struct NavPathFinderTest : ::testing::Test {
    TestWorld world;

    Graph Build(const Names& lines) {
        Graph graph;
        world.Load("Graph", [&graph, &lines](platform::Scene& scene) {
            std::vector<std::pair<NavNode*, std::string>> lists;
            // The first pass creates the nodes and keeps their neighbour lists as text, since a
            // line such as "A:B" names B before B exists.
            for (const std::string& line : lines) {
                const auto colon = line.find(':');
                const std::string name = line.substr(0, colon);
                NavNode& node = scene.CreateObject(name).AddComponent<NavNode>();
                graph.nodes[name] = &node;
                lists.emplace_back(&node, line.substr(colon + 1));
            }
            for (auto& [node, list] : lists) {
                std::stringstream names(list);
                // An empty list yields no names at all, so "A:" has no neighbours, while "-,B,-"
                // yields null, B, null in that order.
                for (std::string neighbour; std::getline(names, neighbour, ',');) {
                    node->nodes.push_back(neighbour == "-" ? nullptr : graph[neighbour]);
                }
            }
        });
        return graph;
    }

    static Names NamesOf(const std::vector<NavNode*>& nodes) {
        Names names;
        for (const NavNode* node : nodes) {
            names.push_back(node->gameObject().name);
        }
        return names;
    }
};

} // namespace

TEST_F(NavPathFinderTest, StampsIncreaseStrictlyInCallOrder) {
    Graph g = Build({"A:", "B:"});
    std::vector<NavNode*> list;
    Extensions::AddNode(list, g["A"]);
    Extensions::AddNode(list, g["B"]);
    EXPECT_LT(g["A"]->TimeStamp(), g["B"]->TimeStamp());
    EXPECT_EQ(NamesOf(list), (Names{"A", "B"}));
}

TEST_F(NavPathFinderTest, AddingAnAbsentNodeChangesNothing) {
    Graph g = Build({"A:"});
    std::vector<NavNode*> list{g["A"]};
    Extensions::AddNode(list, nullptr);
    EXPECT_EQ(list.size(), 1u);
    // Stamp 0 shows that A, put into the list directly, was not stamped by the call either.
    EXPECT_EQ(g["A"]->TimeStamp(), 0u);
}

TEST_F(NavPathFinderTest, AddingANodeAgainAppendsItWithALaterStamp) {
    Graph g = Build({"A:", "B:"});
    std::vector<NavNode*> list;
    Extensions::AddRangeNode(list, {g["A"], nullptr, g["B"]});
    const NavTimeStamp first = g["A"]->TimeStamp();
    Extensions::AddNode(list, g["A"]);
    // The list may hold a node twice, yet the node has a single stamp: adding A again moves it
    // past B although A also stands before B in the list.
    EXPECT_EQ(NamesOf(list), (Names{"A", "B", "A"}));
    EXPECT_GT(g["A"]->TimeStamp(), first);
    EXPECT_GT(g["A"]->TimeStamp(), g["B"]->TimeStamp());
}

TEST_F(NavPathFinderTest, FindsThePathsOfTheSearchCases) {
    // The search goes depth first in the listed order and does not look for the shortest way: with
    // A:B,T it enters B first and returns A, B, C, T despite the direct edge. A dead end is taken
    // out of the path again, so A, B becomes A, C, T. The flag ends false when the target was
    // found and true when it was not.
    const struct {
        const char* what;
        Names graph;
        const char* from;
        const char* to;
        Names expected;
        bool allowToFindAfter;
    } cases[] = {
        {"a chain", {"A:B", "B:A,C", "C:B"}, "A", "C", {"A", "B", "C"}, false},
        {"a dead end first", {"A:B,C", "B:A", "C:A,T", "T:C"}, "A", "T", {"A", "C", "T"}, false},
        {"the dead end listed last",
         {"A:C,B", "B:A", "C:A,T", "T:C"},
         "A",
         "T",
         {"A", "C", "T"},
         false},
        {"from the target", {"A:B", "B:A"}, "A", "A", {"A"}, false},
        {"the earlier neighbour however long",
         {"A:B,T", "B:A,C", "C:B,T", "T:A,C"},
         "A",
         "T",
         {"A", "B", "C", "T"},
         false},
        {"an unreachable target", {"A:B", "B:A", "T:"}, "A", "T", {}, true},
        {"absent neighbours beside a way on",
         {"A:-,B,-", "B:-,T", "T:"},
         "A",
         "T",
         {"A", "B", "T"},
         false},
        {"a node whose only neighbours are absent", {"A:-,-,-", "T:"}, "A", "T", {}, true},
        {"an unreachable target behind a branch",
         {"A:B,C", "B:A", "C:A", "T:"},
         "A",
         "T",
         {},
         true},
        {"a target only one way leads to", {"A:B", "B:", "T:A"}, "A", "T", {}, true},
        {"a target behind a one-way edge", {"A:B", "B:T", "T:"}, "A", "T", {"A", "B", "T"}, false},
    };
    for (const auto& c : cases) {
        Graph g = Build(c.graph);
        EXPECT_EQ(NamesOf(NavPathFinder::FindPath(nullptr, g[c.from], g[c.to])), c.expected)
            << c.what;
        EXPECT_EQ(NavPathFinder::allowToFind, c.allowToFindAfter) << c.what;
    }
}

TEST_F(NavPathFinderTest, TheAbandonedBranchIsNeverEntered) {
    Graph g = Build({"A:C,B", "B:A", "C:A,T", "T:C"});
    NavPathFinder::FindPath(nullptr, g["A"], g["T"]);
    // C comes first and leads to T, so the search is over before B would be added, and B keeps its
    // initial stamp.
    EXPECT_EQ(g["B"]->TimeStamp(), 0u);
}

TEST_F(NavPathFinderTest, AnUnreachableTargetIsNotSearchedSoNothingIsStamped) {
    // T points at A but nothing points at T. A, B and C form a cycle that a real search would have
    // stamped, so even A's stamp must stay 0.
    Graph g = Build({"A:B,C", "B:A,C", "C:A,B", "T:A"});
    EXPECT_TRUE(NavPathFinder::FindPath(nullptr, g["A"], g["T"]).empty());
    for (const char* name : {"A", "B", "C", "T"}) {
        EXPECT_EQ(g[name]->TimeStamp(), 0u) << name;
    }
}

TEST_F(NavPathFinderTest, AnAbsentStartGivesAnEmptyPath) {
    Graph g = Build({"A:"});
    EXPECT_TRUE(NavPathFinder::FindPath(nullptr, nullptr, g["A"]).empty());
}

TEST_F(NavPathFinderTest, AnAbsentTargetFailsWithAnErrorAndLeavesThePathUntouched) {
    Graph g = Build({"A:B", "B:A"});
    // Starting at the target finds it at once and leaves the flag false, so the true checked below
    // can come from the next call alone.
    NavPathFinder::FindPath(nullptr, g["A"], g["A"]);
    ASSERT_FALSE(NavPathFinder::allowToFind);
    std::vector<NavNode*> pathNodes;
    EXPECT_THROW(NavPathFinder::Fn1(g["A"], nullptr, &pathNodes, nullptr, nullptr),
                 platform::GameError);
    EXPECT_TRUE(pathNodes.empty());
    // With an empty path Fn1 switches the flag back on before it fails, so the error does not
    // leave the old value behind.
    EXPECT_TRUE(NavPathFinder::allowToFind);
    // FindPath lets the same error through and does not answer an absent target with an empty
    // path.
    EXPECT_THROW(NavPathFinder::FindPath(nullptr, g["A"], nullptr), platform::GameError);
}
