/*
 * Stores the explored states in a vector, where a state's index is its id, beside a map from key
 * to id that tells known states from new ones. Each trial is recorded as an edge; a new state also
 * remembers the state it was first reached from, so its script can be rebuilt by walking back to
 * the root. The soft-lock search follows the same edges backwards.
 */
#include "host/explore/StateGraph.h"

#include <algorithm>
#include <deque>

// The id is the size before the push, which is the index the state gets. The key is copied into
// the map first because the state is moved from afterwards.
int StateGraph::Add(State state) {
    const int id = size();
    byKey_.emplace(state.key, id);
    states_.push_back(std::move(state));
    return id;
}

int StateGraph::AddRoot(const TrialResult& root) {
    State state;
    state.key = root.key;
    state.scene = root.scene;
    state.lines = root.lines;
    state.label = root.label;
    state.ending = root.end == TrialResult::End::Ending;
    return Add(std::move(state));
}

std::pair<int, bool> StateGraph::AddEdge(int from, const TrialResult& trial) {
    ++edges_;
    const auto found = byKey_.find(trial.key);
    int to = 0;
    bool fresh = found == byKey_.end();
    if (fresh) {
        State state;
        state.key = trial.key;
        state.scene = trial.scene;
        state.depth = this->state(from).depth + 1;
        state.parent = from;
        state.lines = trial.lines;
        state.label = trial.label;
        state.ending = trial.end == TrialResult::End::Ending;
        state.frozen = trial.end == TrialResult::End::Bound;
        // This may move the vector's elements, so no reference to a state may be held across it;
        // `from` is looked up again below.
        to = Add(std::move(state));
    } else {
        to = found->second;
    }
    // The first state's new game is the search's start; any later one is no way on.
    this->state(from).edges.push_back({to, trial.newGame && from != 0});
    return {to, fresh};
}

std::vector<std::string> StateGraph::PathTo(int id) const {
    std::vector<int> chain;
    // The root's parent is -1, which ends the walk. The chain comes out last state first, hence
    // the reversed read below.
    for (int at = id; at >= 0; at = state(at).parent) {
        chain.push_back(at);
    }
    std::vector<std::string> lines;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const State& step = state(*it);
        lines.insert(lines.end(), step.lines.begin(), step.lines.end());
    }
    return lines;
}

std::vector<int> StateGraph::SoftLocks() const {
    std::vector<std::vector<int>> into(states_.size());
    std::deque<int> reaching;
    std::vector<bool> reaches(states_.size(), false);
    for (int id = 0; id < size(); ++id) {
        const State& s = state(id);
        for (const Edge& edge : s.edges) {
            // A new game is no way out of a dead end: counted as an edge, it would let a locked
            // state reach the ending by starting over.
            if (!edge.newGame) {
                into[static_cast<std::size_t>(edge.to)].push_back(id);
            }
        }
        if (s.ending || !s.expanded) {
            reaches[static_cast<std::size_t>(id)] = true;
            reaching.push_back(id);
        }
    }
    // A search backwards from the seeds. A state is marked before it is queued, so cycles end.
    // With edges 0 to 1 and 0 to 2, where 1 is the ending and 2 is expanded without a way on, 1
    // marks 0 and only 2 stays locked.
    while (!reaching.empty()) {
        const int at = reaching.front();
        reaching.pop_front();
        for (const int before : into[static_cast<std::size_t>(at)]) {
            if (!reaches[static_cast<std::size_t>(before)]) {
                reaches[static_cast<std::size_t>(before)] = true;
                reaching.push_back(before);
            }
        }
    }
    std::vector<int> locked;
    for (int id = 0; id < size(); ++id) {
        if (!reaches[static_cast<std::size_t>(id)]) {
            locked.push_back(id);
        }
    }
    return locked;
}
