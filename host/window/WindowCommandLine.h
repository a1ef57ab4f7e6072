#pragma once

#include <ostream>
#include <span>
#include <string_view>

// The whole program behind `tarrowden-window ARGS...`: plays the game in a window (or
// offscreen) and returns the exit code (0 passed, 1 something failed, 2 refused to start).
int RunWindowCommandLine(std::span<const std::string_view> args, std::ostream& out,
                         std::ostream& err);
