#pragma once

#include "host/explore/TrialRunner.h"

#include <string>
#include <unordered_map>
#include <vector>

// The states found so far and the actions between them, each state with the first (shortest)
// way it was reached.
class StateGraph {
public:
    struct Edge {
        int to = 0;
        bool newGame = false;
    };
    struct State {
        std::string key;
        std::string scene;
        int depth = 0;
        // -1 for the first state.
        int parent = -1;
        // The lines from the parent that reach it, and what they do.
        std::vector<std::string> lines;
        std::string label;
        bool ending = false;
        // Reached without a quiet moment (the game froze).
        bool frozen = false;
        bool expanded = false;
        std::vector<Edge> edges;
    };

    // The first state, reached by the root's trial.
    int AddRoot(const TrialResult& root);
    // Records the trial's action from `from`; returns the state it reached, and whether it is new.
    std::pair<int, bool> AddEdge(int from, const TrialResult& trial);

    const State& state(int id) const { return states_[static_cast<std::size_t>(id)]; }
    State& state(int id) { return states_[static_cast<std::size_t>(id)]; }
    int size() const { return static_cast<int>(states_.size()); }
    long edges() const { return edges_; }
    // The lines from the start to the state, in order.
    std::vector<std::string> PathTo(int id) const;

    // The states from which no path without a new game reaches the ending; a state not yet
    // expanded counts as possibly reaching it, so a bounded search reports only what it knows.
    std::vector<int> SoftLocks() const;

private:
    int Add(State state);

    std::vector<State> states_;
    std::unordered_map<std::string, int> byKey_;
    long edges_ = 0;
};
