/*
 * Packs a date into 64 bits and back: 5 ticks of kind Utc give 0x4000000000000005. Unpacking
 * refuses ticks above kMaxTicks, since 62 bits can hold larger counts than a date.
 */
#include "save/SaveGame.h"

namespace {
constexpr int kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
} // namespace

std::uint64_t SaveDateTime::ToBinary() const {
    return (static_cast<std::uint64_t>(ticks) & kTicksMask) |
           (static_cast<std::uint64_t>(kind) << kKindShift);
}

std::optional<SaveDateTime> SaveDateTime::FromBinary(std::uint64_t binary) {
    const auto ticks = static_cast<std::int64_t>(binary & kTicksMask);
    if (ticks > kMaxTicks) {
        return std::nullopt;
    }
    return SaveDateTime{ticks, static_cast<Kind>(binary >> kKindShift)};
}
