#pragma once

#include "host/headless/PrintableLine.h"

#include <stdexcept>
#include <string>

// A run that cannot start: a bad option, a bad script line, or an unusable data directory or
// trace file. Its message is the whole line to show the user; the exit code is 2.
class StartupError : public std::runtime_error {
public:
    // The message is kept as a PrintableLine: it may quote a script's bytes, NULs included.
    explicit StartupError(const std::string& line) : std::runtime_error(PrintableLine(line)) {}
};
