/*
 * Formats each event once, stamps it for the streams and passes it unstamped to the listeners,
 * after the streams have the line.
 */
#include "host/headless/Trace.h"

#include "host/headless/PrintableLine.h"

#include <cstdio>

namespace {

std::string Stamp(const platform::Time& time) {
    char buffer[48];
    // The width of 8 pads short times so that the columns line up; snprintf cuts off rather than
    // overruns the buffer.
    std::snprintf(buffer, sizeof buffer, "[%8.3f f%lld]", time.unscaledTime(),
                  static_cast<long long>(time.frameCount()));
    return buffer;
}

} // namespace

void Trace::Add(std::string_view kind, std::string_view text) {
    const std::string event = Event(kind, text);
    const std::string line = Stamp(time_) + " " + event;
    for (std::ostream* sink : sinks_) {
        *sink << line << '\n';
    }
    for (const auto& listener : listeners_) {
        listener(event);
    }
}

std::string Trace::Line(std::string_view kind, std::string_view text) const {
    return Stamp(time_) + " " + Event(kind, text);
}

std::string Trace::Event(std::string_view kind, std::string_view text) {
    std::string event(kind);
    if (!text.empty()) {
        event += " " + PrintableLine(text);
    }
    return event;
}
