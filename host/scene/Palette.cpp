/*
 * Gives a name a fixed, muted colour. The name is hashed, the hash picks a hue and a lightness at
 * one saturation, and the HSL formula turns these into red, green and blue.
 */
#include "host/scene/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return hash;
}

// One channel of the colour of a hue (in twelfths of the circle), saturation and lightness.
float Channel(float hue, float saturation, float lightness, float shift) {
    const float k = std::fmod(shift + hue, 12.0f);
    const float a = saturation * std::min(lightness, 1 - lightness);
    return lightness - a * std::max(-1.0f, std::min({k - 3, 9 - k, 1.0f}));
}

} // namespace

platform::Color ColourOfName(std::string_view name) {
    const std::uint32_t hash = Fnv1a(name);
    const float hue = static_cast<float>(hash % 360) / 30;
    // Ranges from 0.32 to 0.51 in steps of 0.01, with the hash shifted so that lightness varies
    // apart from hue.
    const float lightness = 0.32f + static_cast<float>((hash >> 9) % 20) / 100;
    constexpr float kSaturation = 0.45f;
    return {Channel(hue, kSaturation, lightness, 0), Channel(hue, kSaturation, lightness, 8),
            Channel(hue, kSaturation, lightness, 4), 1};
}
