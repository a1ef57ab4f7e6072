/*
 * Writes a 44-byte header and then the samples, all little-endian; a failed open shows up at the
 * check after the last sample.
 */
#include "host/window/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts everything after this field: 36 header bytes plus the data, so 3 samples give 42.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float sample : samples) {
        // Clamped first, because 1.5 * 32767 would not fit 16 bits; 0.5 becomes 16384.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        Put(out, static_cast<std::uint16_t>(value), 2);
    }
    if (!out) {
        throw std::runtime_error("cannot write \"" + file.string() + "\"");
    }
}
