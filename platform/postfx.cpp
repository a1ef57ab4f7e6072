/*
 * Hands out the profile's colour grading, or none while disabled or without a profile.
 */
#include "platform/postfx.h"

namespace platform {

std::optional<ColorGrading> PostProcessStack::AppliedColorGrading() const {
    if (!enabled || !profile) {
        return std::nullopt;
    }
    return profile->colorGrading;
}

} // namespace platform
