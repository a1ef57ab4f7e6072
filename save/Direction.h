#pragma once

#include <cstdint>

// The way a character faces; the save file stores it as a 32-bit integer.
enum class Direction : std::int32_t { Left = 0, Right = 1, Both = 2 };
