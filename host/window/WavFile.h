#pragma once

#include <filesystem>
#include <vector>

// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file; throws std::runtime_error when it
// cannot.
void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate);
