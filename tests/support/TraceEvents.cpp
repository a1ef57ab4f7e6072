#include "support/TraceEvents.h"

#include <algorithm>
#include <fstream>
#include <sstream>

std::string ReadText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::vector<std::string> Events(const std::string& trace) {
    std::vector<std::string> events;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const auto stamp = line.find("] ");
        events.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
    }
    return events;
}

::testing::AssertionResult InOrder(const std::vector<std::string>& events,
                                   const std::vector<std::string>& wanted) {
    auto at = events.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, events.end(), line);
        if (at == events.end()) {
            return ::testing::AssertionFailure() << "missing in order: " << line;
        }
    }
    return ::testing::AssertionSuccess();
}
