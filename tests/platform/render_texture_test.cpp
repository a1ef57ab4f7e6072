/*
 * Checks what reaches the picture: pixels stored in a texture, the draws collected in a frame, the
 * grading a component applies and the rectangle a camera covers. The texture tests work on a bare
 * object. The others load a scene with one component, keep a pointer to it and change it from
 * outside between the checks.
 */
#include "platform/postfx.h"
#include "platform/render.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

using platform::Color;
using platform::Texture2D;

// Values are rounded to the nearest step and not cut off: 0.5 * 255 = 127.5 is stored as 128, and
// 0.25 * 255 = 63.75 as 64. A NaN must end up as 0.
TEST(Texture2D, StoresChannelsInEightBitsClampedToZeroAndOne) {
    const struct {
        float stored;
        float read;
    } cases[] = {{-0.08f, 0},
                 {1.2f, 1},
                 {0.5f, 128.0f / 255},
                 {0.25f, 64.0f / 255},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    Texture2D texture(1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        texture.SetPixel(0, 0, {c.stored, 0, 0, c.stored});
        EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).a, c.read);
        EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).r, c.read);
    }
}

TEST(Texture2D, IgnoresWritesOutsideAndClampsReads) {
    Texture2D texture(0, -3); // at least one pixel
    ASSERT_EQ(texture.width(), 1);
    texture.SetPixel(1, 0, Color{1, 1, 1, 1});
    // The pixel is still blank, so the write at x = 1 was dropped and not moved to the edge. The
    // read at (5, -5) below does move to the nearest pixel, (0, 0).
    EXPECT_EQ(texture.GetPixel(0, 0), (Color{0, 0, 0, 0}));
    texture.SetPixel(0, 0, Color{1, 1, 1, 1});
    EXPECT_EQ(texture.GetPixel(5, -5), (Color{1, 1, 1, 1}));
}

namespace {
class Overlay : public platform::Component {
public:
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(1, 1);
    void OnGui() override { platform::Gui().DrawTexture({0, 0, 10, 10}, texture); }
};
} // namespace

TEST(GuiPass, HoldsTheDrawsOfTheLatestFrameOnly) {
    TestWorld world;
    Overlay* overlay = nullptr;
    world.Load("A", [&](platform::Scene& s) {
        overlay = &s.CreateObject("Overlay").AddComponent<Overlay>();
    });
    // Each frame adds a draw, so three frames would leave three if the list were not restarted.
    world.Frames(3);
    ASSERT_EQ(world.engine->gui().draws().size(), 1u);
    EXPECT_EQ(world.engine->gui().draws()[0].texture, overlay->texture);
    overlay->enabled = false;
    world.Frames(1);
    EXPECT_TRUE(world.engine->gui().draws().empty());
}

TEST(PostProcessStack, ThePictureGetsTheProfilesGradingOnlyWhileEnabled) {
    TestWorld world;
    platform::PostProcessStack* stack = nullptr;
    world.Load("A", [&](platform::Scene& s) {
        stack = &s.CreateObject("Camera").AddComponent<platform::PostProcessStack>();
    });
    // The stack has no profile yet, which must read as no grading.
    EXPECT_FALSE(stack->AppliedColorGrading().has_value());
    stack->profile = std::make_shared<platform::PostProcessProfile>();
    stack->profile->colorGrading = platform::ColorGrading{};
    stack->profile->colorGrading->postExposure = 2;
    EXPECT_FLOAT_EQ(stack->AppliedColorGrading()->postExposure, 2);
    stack->enabled = false;
    EXPECT_FALSE(stack->AppliedColorGrading().has_value());
}

TEST(Camera, PixelRectIsTheViewportOnTheCurrentScreen) {
    TestWorld world;
    platform::Camera* camera = nullptr;
    world.Load("A", [&](platform::Scene& s) {
        camera = &s.CreateObject("Camera").AddComponent<platform::Camera>();
    });
    // The screen size is set after the camera exists, so the rectangle has to use the current one:
    // 0.125 * 1080 = 135 and 0.75 * 1080 = 810.
    world.engine->input().SetScreenSize(1440, 1080);
    camera->viewport = {0, 0.125f, 1, 0.75f};
    EXPECT_EQ(camera->pixelRect(), (platform::Rect{0, 135, 1440, 810}));
}
