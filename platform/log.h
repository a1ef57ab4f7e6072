#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The log: one line at a time to a sink the host prints or a test captures.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Replaces the sink; an empty sink drops lines.
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // Sends one line to the sink.
    void Write(std::string_view line) const {
        if (sink_) {
            sink_(line);
        }
    }

private:
    Sink sink_;
};

} // namespace platform
