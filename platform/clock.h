#pragma once

#include <chrono>

namespace platform {

// The wall clock, injectable so tests can fix the date and time.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    // The current wall-clock date and time.
    virtual TimePoint Now() const = 0;
};

// The machine's own clock.
class SystemClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint start = TimePoint{}) : now_(start) {}
    TimePoint Now() const override { return now_; }
    void Set(TimePoint now) { now_ = now; }
    void Advance(std::chrono::duration<double> by) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
    }

private:
    TimePoint now_;
};

} // namespace platform
