#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>

// What a step that may hang (a read of a FIFO, say) came to within the time: the message of the
// exception it threw, "" when it returned, nothing when it was still running. A step still running
// is left on its own thread, so the test fails instead of hanging with it; it must therefore own
// (or copy) everything it uses.
inline std::optional<std::string> OutcomeWithin(std::chrono::milliseconds limit,
                                                std::function<void()> step) {
    auto outcome = std::make_shared<std::promise<std::string>>();
    std::future<std::string> finished = outcome->get_future();
    std::thread([outcome, step = std::move(step)] {
        try {
            step();
            outcome->set_value("");
        } catch (const std::exception& error) {
            outcome->set_value(error.what());
        }
    }).detach();
    if (finished.wait_for(limit) != std::future_status::ready) {
        return std::nullopt;
    }
    return finished.get();
}

// How much the process's peak resident memory grew while the step ran, in bytes (0 when the step
// stayed under the peak reached before it).
inline long PeakMemoryGrowth(const std::function<void()>& step) {
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    step();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    return (after.ru_maxrss - before.ru_maxrss) * 1024;
}
