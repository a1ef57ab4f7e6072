#pragma once

#include "host/explore/Expansion.h"
#include "host/explore/ExploreOptions.h"
#include "host/explore/StateGraph.h"

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The breadth-first search: expands each level's states in forked worker processes, up to
// --jobs at once, merges their results in state order (so the graph does not depend on the
// number of jobs), then judges the graph and reports.
class Explorer {
public:
    Explorer(ExploreOptions options, std::ostream& out, std::ostream& err);
    // Runs the search; the exit code (0 when nothing was found).
    int Run();

private:
    // A finding with the first (shortest) way to it and how often it was seen.
    struct Report {
        Finding finding;
        std::vector<std::string> script;
        std::string label;
        int seen = 0;
    };

    void ExpandLevel(const std::vector<int>& level, std::vector<int>& next);
    void MergeState(const ExpansionResult& result);
    void MergeTrials(const ExpansionResult& result, bool interrupted, std::vector<int>& next);
    void Note(const Finding& finding, std::vector<std::string> script, const std::string& label);
    void Progress(int depth, std::size_t frontier, bool force);
    bool OutOfTime() const;
    double Elapsed() const;
    void WriteScripts(const std::vector<int>& softLocks) const;
    int Summarise(const std::vector<int>& softLocks, bool bounded);

    ExploreOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    ExploreSetup setup_;
    StateGraph graph_;
    std::map<std::string, Report> reports_;
    std::vector<std::string> reportOrder_;
    int jobs_ = 1;
    int depth_ = 0;
    int crashes_ = 0;
    bool bounded_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastProgress_;
};
