#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

// The whole program behind `tarrowden ARGS...`: reads the options and the script, runs the game
// headless and returns the exit code (0 passed, 1 something failed, 2 refused to start).
int RunCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// Runs a host program's body and gives its exit code: the body's own, 2 when it throws
// StartupError (its message told on `err`), 1 for any other failure ("PROGRAM: the game failed").
int ExitCodeOf(std::string_view program, std::ostream& err, const std::function<int()>& body);
// The same, then flushes `out`: output that could not be written whole is one more line on `err`
// and an exit code of at least 1.
int ExitCodeOf(std::string_view program, std::ostream& out, std::ostream& err,
               const std::function<int()>& body);
