/*
 * Converts numbers to and from text independently of the locale, and simulated seconds to whole
 * frames.
 */
#include "host/headless/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>

std::optional<double> ParseFiniteNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Trailing characters leave stop short of end; an empty text is already an error.
    if (error != std::errc{} || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string FormatNumber(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Part of a frame counts as a whole one: 0.02 s is 1.2 frames and gives 2.
std::int64_t FramesFor(double seconds) {
    // The tolerance keeps 3 s at 180 frames despite rounding in seconds / kFrameSeconds.
    return static_cast<std::int64_t>(std::ceil(seconds / kFrameSeconds - 1e-6));
}
