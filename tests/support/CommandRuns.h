#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What one `tarrowden ARGS...` run gave.
struct CommandOutcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs `tarrowden ARGS...` on a thread of its own, so a command that blocks fails the test
// instead of hanging it; nothing when it was still running after the limit.
std::optional<CommandOutcome> TarrowdenWithin(std::chrono::milliseconds limit,
                                              std::vector<std::string> words);

// Runs `tarrowden ARGS...` with its standard output going to `out`.
CommandOutcome TarrowdenWritingTo(std::ostream& out, const std::vector<std::string>& words);
