#pragma once

#include <ostream>
#include <span>
#include <string_view>

// The whole program behind `tarrowden ARGS...`: reads the options and the script, runs the game
// headless and returns the exit code (0 passed, 1 something failed, 2 refused to start).
int RunCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
