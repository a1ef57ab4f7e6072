#pragma once

#include <stdexcept>

// A run that cannot start: a bad option, a bad script line, or an unusable data directory or
// trace file. Its message is the whole line to show the user; the exit code is 2.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
