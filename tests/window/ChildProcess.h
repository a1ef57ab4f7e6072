#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started with extra environment variables (and this process's open descriptors),
// killed if still running when dropped.
class ChildProcess {
public:
    // Starts the program (looked up on PATH); `started()` is false when it could not start.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool started() const { return pid_ > 0; }
    // Waits for the exit, polling every 20 ms; the exit code, or nothing (and the program is
    // killed) when it takes longer than the timeout or dies from a signal.
    std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
};
