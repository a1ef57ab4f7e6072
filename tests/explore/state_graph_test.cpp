/*
 * Builds small graphs of game states by hand and checks which states count as soft locks and which
 * path is kept to a known state. SmallEpisode adds a root and then edges, using the id returned
 * for one target as the source of the next edge. The tests rely on those ids, so the order of the
 * AddEdge calls matters.
 */
#include "host/explore/StateGraph.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TrialResult Trial(const std::string& key, TrialResult::End end = TrialResult::End::Quiet,
                  bool newGame = false) {
    TrialResult trial;
    trial.label = "to " + key;
    trial.lines = {"tap-object " + key};
    trial.key = key;
    trial.scene = "E1_R1";
    trial.end = end;
    trial.newGame = newGame;
    return trial;
}

// menu -> a -> b -> ending, a -> dead -> dead2 -> dead (a cycle with no way out), and a new game
// from dead2 back to the menu, which is no way on.
StateGraph SmallEpisode() {
    // Ids follow the order of first arrival: menu 0, a 1, b 2, end 3, dead 4, dead2 5.
    StateGraph graph;
    graph.AddRoot(Trial("menu"));
    const int a = graph.AddEdge(0, Trial("a")).first;
    const int b = graph.AddEdge(a, Trial("b")).first;
    graph.AddEdge(b, Trial("end", TrialResult::End::Ending));
    const int dead = graph.AddEdge(a, Trial("dead")).first;
    const int dead2 = graph.AddEdge(dead, Trial("dead2")).first;
    graph.AddEdge(dead2, Trial("dead"));
    graph.AddEdge(dead2, Trial("menu", TrialResult::End::Quiet, true));
    // A lock is reported only where the ways on are known, so the whole graph has to count as
    // explored.
    for (int id = 0; id < graph.size(); ++id) {
        graph.state(id).expanded = true;
    }
    return graph;
}

std::vector<std::string> KeysOf(const StateGraph& graph, const std::vector<int>& ids) {
    std::vector<std::string> keys;
    for (const int id : ids) {
        keys.push_back(graph.state(id).key);
    }
    return keys;
}

} // namespace

TEST(StateGraph, ACycleWithNoWayToTheEndingIsSoftLockedEvenWithANewGameOutOfIt) {
    const StateGraph graph = SmallEpisode();
    EXPECT_EQ(KeysOf(graph, graph.SoftLocks()), (std::vector<std::string>{"dead", "dead2"}));
}

TEST(StateGraph, AStateNotYetExpandedMayStillReachTheEndingSoABoundedSearchReportsNoLock) {
    StateGraph graph = SmallEpisode();
    // State 4 is dead, and dead2 leads back to it, so one unexplored way on clears both.
    graph.state(graph.AddEdge(4, Trial("unknown")).first).expanded = false;
    EXPECT_TRUE(graph.SoftLocks().empty());
}

TEST(StateGraph, TheFirstStatesNewGameIsTheStartOfThePathNotAWayOut) {
    StateGraph graph;
    graph.AddRoot(Trial("menu"));
    graph.AddEdge(0, Trial("end", TrialResult::End::Ending, true));
    graph.state(0).expanded = true;
    graph.state(1).expanded = true;
    EXPECT_TRUE(graph.SoftLocks().empty());
}

TEST(StateGraph, AKnownStateKeepsItsFirstAndShortestPath) {
    const StateGraph graph = SmallEpisode();
    EXPECT_EQ(graph.size(), 6);
    // The second arrival at dead and the return to menu add edges but no states: seven AddEdge
    // calls, five new states besides the root.
    EXPECT_EQ(graph.edges(), 7);
    EXPECT_EQ(graph.PathTo(5), (std::vector<std::string>{"tap-object menu", "tap-object a",
                                                         "tap-object dead", "tap-object dead2"}));
    EXPECT_EQ(graph.state(5).depth, 3);
}
