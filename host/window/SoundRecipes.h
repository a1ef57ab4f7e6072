#pragma once

#include <string_view>
#include <vector>

// The episode's effects and music, synthesised from a recipe per sound name: the same samples
// on every run (noise comes from a generator seeded by the name). Mono, at `kSoundRate`.
inline constexpr int kSoundRate = 22050;

// The samples in [-1, 1] of a named sound, or none for a name without a recipe.
std::vector<float> SynthesizeSound(std::string_view name);
