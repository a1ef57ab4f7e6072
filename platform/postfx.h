#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <memory>
#include <optional>

namespace platform {

// The colour-grading stage: exposure in stops and the grade applied after it.
struct ColorGrading {
    float postExposure = 0;
    float contrast = 0;
    float saturation = 0;
    float hueShift = 0;
    float temperature = 0;
    float tint = 0;
    Color colorFilter{1, 1, 1, 1};
    friend bool operator==(const ColorGrading&, const ColorGrading&) = default;
};

// A post-processing profile: the stages it holds; a stage that is absent is not applied.
struct PostProcessProfile {
    std::optional<ColorGrading> colorGrading;
};

// The post-processing stack of a camera's object: applies its profile to the picture while
// enabled.
class PostProcessStack final : public Component {
public:
    std::shared_ptr<PostProcessProfile> profile;

    // The colour grading the picture gets: the profile's, while enabled; none otherwise.
    std::optional<ColorGrading> AppliedColorGrading() const;
};

} // namespace platform
