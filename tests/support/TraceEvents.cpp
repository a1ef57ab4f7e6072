/*
 * Turns a trace into plain event lines and checks their order, so tests need not know when
 * something happened.
 */
#include "support/TraceEvents.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Events(const std::string& trace) {
    std::vector<std::string> events;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const auto stamp = line.find("] ");
        // "[1.50] scene E1_R1" becomes "scene E1_R1"; a line without "] " is kept whole.
        events.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
    }
    return events;
}

::testing::AssertionResult InOrder(const std::vector<std::string>& events,
                                   const std::vector<std::string>& wanted) {
    auto at = events.begin();
    for (const std::string& line : wanted) {
        // Each search starts from the last match, so with events a, b, c the wanted c, a fails at
        // a although a occurred earlier.
        at = std::find(at, events.end(), line);
        if (at == events.end()) {
            return ::testing::AssertionFailure() << "missing in order: " << line;
        }
    }
    return ::testing::AssertionSuccess();
}
