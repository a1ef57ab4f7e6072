#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Simulated time per frame: the headless host always steps 1/60 s.
inline constexpr double kFrameSeconds = 1.0 / 60;
// The longest stretch of simulated time one option or script command may ask for (a day).
inline constexpr double kMaxSeconds = 86400;

// The whole text as a finite decimal number, or nothing ("1.5x", "inf" and "nan" are refused).
std::optional<double> ParseFiniteNumber(std::string_view text);
// The shortest text that reads back as the same number: "960", "12.5".
std::string FormatNumber(double value);
// Frames needed for at least that much simulated time; seconds in [0, kMaxSeconds].
std::int64_t FramesFor(double seconds);
