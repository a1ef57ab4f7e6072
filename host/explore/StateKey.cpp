/*
 * Turns an observation of the game into a short key of fixed length. The fields are first written
 * out as one text, which is then digested twice from different starting values and printed as 32
 * hex digits.
 */
#include "host/explore/StateKey.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Two FNV-1a digests with different offsets: 128 bits, so a collision among a few million
// states is out of reach.
std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

std::string StateKeyText(const game_probe::Observation& seen) {
    std::string text;
    auto field = [&text](std::string_view name, std::string_view value) {
        text += name;
        text += '=';
        // The length keeps the text unambiguous even when a value holds a newline or an equals
        // sign: a using slot of "abc" is written as using=3:abc.
        text += std::to_string(value.size());
        text += ':';
        text += value;
        text += '\n';
    };
    // Names and order are part of the digest, so renaming, adding or moving a field changes the
    // keys, and keys made before and after cannot be compared.
    field("scene", seen.scene);
    field("record", seen.record);
    field("using", seen.usingSlot);
    field("ui", seen.shownUi);
    field("locked", seen.inputLocked ? "1" : "0");
    field("paused", seen.paused ? "1" : "0");
    field("countdown", seen.countdown);
    field("save", seen.saveFile);
    return text;
}

std::string StateKey(const game_probe::Observation& seen) {
    const std::string text = StateKeyText(seen);
    // Room for 32 digits and the closing zero; the zero padding in the format keeps short digests
    // at full width.
    std::array<char, 33> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(text, 0xcbf29ce484222325ULL)),
                  static_cast<unsigned long long>(Fnv1a(text, 0x84222325cbf29ce4ULL)));
    return hex.data();
}
