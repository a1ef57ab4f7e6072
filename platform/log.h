#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The log: one line at a time to a sink the host prints or a test captures. Lines written
// before the first sink is set (while the engine starts) are kept and handed to that sink.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Replaces the sink; the first sink also receives the lines kept so far.
    void SetSink(Sink sink) {
        sink_ = std::move(sink);
        sinkSet_ = true;
        for (const std::string& line : std::exchange(early_, {})) {
            Write(line);
        }
    }
    // Sends one line to the sink.
    void Write(std::string_view line) {
        if (sink_) {
            sink_(line);
        } else if (!sinkSet_) {
            early_.emplace_back(line);
        }
    }

private:
    Sink sink_;
    bool sinkSet_ = false;
    std::vector<std::string> early_;
};

} // namespace platform
