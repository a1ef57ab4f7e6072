#pragma once

#include "platform/geometry.h"

#include <string_view>

// The colour a shape is drawn in when all the host knows of it is its name: muted, so labels
// and texts stay readable on it, and the same for the same name on every run.
platform::Color ColourOfName(std::string_view name);

// The window's skin for UI without a picture: dark panels with a light rim; buttons of light
// card (the game writes their labels in black), brighter while the pointer is over them and
// darker while pressed.
namespace skin {
inline constexpr platform::Color kPanel{0.09f, 0.11f, 0.14f, 0.82f};
inline constexpr platform::Color kPanelRim{0.55f, 0.62f, 0.7f, 0.9f};
inline constexpr platform::Color kButton{0.84f, 0.8f, 0.71f, 1};
inline constexpr platform::Color kButtonHover{0.96f, 0.92f, 0.82f, 1};
inline constexpr platform::Color kButtonPressed{0.66f, 0.62f, 0.54f, 1};
inline constexpr platform::Color kButtonInk{0.1f, 0.1f, 0.12f, 1};
// A keypad's display, and its colours after a wrong and a right code.
inline constexpr platform::Color kDisplay{0.06f, 0.12f, 0.09f, 1};
inline constexpr platform::Color kDisplayWrong{0.55f, 0.08f, 0.08f, 1};
inline constexpr platform::Color kDisplayRight{0.1f, 0.45f, 0.18f, 1};
} // namespace skin
