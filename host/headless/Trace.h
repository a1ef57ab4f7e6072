#pragma once

#include "platform/time.h"

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The record of a run: one line per event, "[   1.250 f75] kind text", stamped with the
// simulated (unscaled) time and the frame. It holds no wall-clock data, so equal runs give equal
// traces. Any part of the game may add kinds of its own.
class Trace {
public:
    // Stamps lines from the engine's clocks, which must outlive the trace.
    explicit Trace(const platform::Time& time) : time_(time) {}

    // Writes every later line to the stream too; the stream must outlive the trace.
    void AddSink(std::ostream& sink) { sinks_.push_back(&sink); }
    // Hands every later event ("kind text", without its stamp) to the listener too.
    void AddListener(std::function<void(std::string_view event)> listener) {
        listeners_.push_back(std::move(listener));
    }
    // Records one event, its text made a PrintableLine.
    void Add(std::string_view kind, std::string_view text);
    // The line Add would write at this moment.
    std::string Line(std::string_view kind, std::string_view text) const;

private:
    static std::string Event(std::string_view kind, std::string_view text);

    const platform::Time& time_;
    std::vector<std::ostream*> sinks_;
    std::vector<std::function<void(std::string_view)>> listeners_;
};
