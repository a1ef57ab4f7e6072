/*
 * Checks three kinds of fade: a panel over the camera, a group of images and the full-screen
 * dissolve. Their directions differ: a fade-in takes the panel and the dissolve from opaque to
 * clear, but takes the images from clear to opaque. The panel waits in game time and repeats its
 * end event, while the dissolve counts frames and raises its end once. Tests therefore start a
 * fade, run frames or seconds, and compare alpha with the number and timing of the events.
 */
#include "base/GlobalProperties.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/CameraFade.h"
#include "presentation/DesolveScreen.h"
#include "presentation/ImageFade.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
struct CameraFadeTest : ::testing::Test {
    TestWorld world;
    CameraFade* fade = nullptr;
    std::vector<std::int64_t> fadedIn;
    std::vector<std::int64_t> fadedOut;
    std::vector<platform::Subscription> subscriptions;

    void Build(bool startTransparent) {
        world.Load("Menu", [&](platform::Scene& s) {
            fade = &s.CreateObject("Main Camera").AddComponent<CameraFade>();
            // The 0.5 alpha doesn't reach the panel, which starts at 0 or 1 depending on fadeIn;
            // only red, green and blue are taken from here.
            fade->color = {0.2f, 0.4f, 0.6f, 0.5f};
            fade->fadeIn = startTransparent;
        });
        subscriptions.push_back(fade->OnFadedIn.Subscribe([this] { fadedIn.push_back(Frame()); }));
        subscriptions.push_back(
            fade->OnFadedOut.Subscribe([this] { fadedOut.push_back(Frame()); }));
        world.Frames(1);
    }
    std::int64_t Frame() const { return world.engine->time().frameCount(); }
    float Alpha() const { return fade->fadePanel->GetPixel(0, 0).a; }
};
} // namespace

TEST_F(CameraFadeTest, ThePanelIsDrawnOverTheWholeScreenInItsColour) {
    Build(false);
    const auto& draws = world.engine->gui().draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].screen, (platform::Rect{0, 0, 1920, 1080}));
    const platform::Color pixel = draws[0].texture->GetPixel(0, 0);
    // Colours are stored in 8 bits, so a channel may be off by one step of 255.
    EXPECT_NEAR(pixel.r, 0.2f, 1.0f / 255);
    EXPECT_NEAR(pixel.b, 0.6f, 1.0f / 255);
    EXPECT_FLOAT_EQ(pixel.a, 1);
}

TEST_F(CameraFadeTest, AFadeInFromTransparentEndsAfterTheFirstWait) {
    Build(true);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    const std::int64_t requested = Frame();
    // The panel is already clear, so the first step after the 0.1 s wait finds the fade finished.
    fade->FadeIn();
    world.RunSeconds(0.5);
    ASSERT_FALSE(fadedIn.empty());
    // The step starts on the next frame; a float 0.1 s is a hair longer than six frames.
    EXPECT_GE(fadedIn.front() - requested, 7);
    EXPECT_LE(fadedIn.front() - requested, 8);
    EXPECT_FLOAT_EQ(Alpha(), 0); // stored values stay within 0..1
    EXPECT_TRUE(fade->fadedIn);
}

TEST_F(CameraFadeTest, AFadeInFromOpaqueEndsAfterTheWaitAndTenStepsThenRepeatsItsEvent) {
    Build(false);
    const std::int64_t requested = Frame();
    fade->FadeIn();
    world.Frames(6);
    EXPECT_FLOAT_EQ(Alpha(), 1); // no change during the first wait
    world.RunSeconds(1);
    ASSERT_FALSE(fadedIn.empty());
    const std::int64_t first = fadedIn.front() - requested;
    // The first wait, then about ten steps of 0.1 (8-bit rounding may add one), one per frame.
    EXPECT_GE(first, 7 + 9);
    EXPECT_LE(first, 8 + 10);
    // Each frame of the fade begins a step that waits 0.1 s, so about six are still waiting when
    // the fade ends, and each raises the event again on its own frame.
    ASSERT_GE(fadedIn.size(), 6u);
    EXPECT_LE(fadedIn.size(), 8u);
    for (std::size_t i = 1; i < fadedIn.size(); ++i) {
        EXPECT_EQ(fadedIn[i], fadedIn[i - 1] + 1); // once per frame
    }
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(fade->doFadeIn);
}

TEST_F(CameraFadeTest, AFadeOutCoversTheScreenAndAFadeInWhileFadedInStartsNoStep) {
    Build(true);
    fade->FadeIn();
    world.RunSeconds(0.5);
    // Taken after the late steps have run out, so a step begun by the second fade-in would show as
    // a larger count.
    const std::size_t fadeIns = fadedIn.size();
    fade->FadeIn();
    world.RunSeconds(0.5);
    EXPECT_EQ(fadedIn.size(), fadeIns);
    fade->FadeOut();
    world.RunSeconds(1);
    EXPECT_GE(fadedOut.size(), 6u);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(fade->fadedOut);
    EXPECT_FALSE(fade->fadedIn);
}

TEST_F(CameraFadeTest, APausedGameFreezesTheFade) {
    Build(false);
    fade->FadeIn();
    // Three frames leave the 0.1 s wait half done. It runs on game time, so the panel can't change
    // until the time scale is back at 1.
    world.Frames(3);
    world.engine->time().SetTimeScale(0);
    world.RunSeconds(2);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(fadedIn.empty());
    world.engine->time().SetTimeScale(1);
    world.RunSeconds(1);
    EXPECT_FALSE(fadedIn.empty());
}

TEST(ImageFade, ImagesFadeTogetherPastTheirBoundsAndEachRaisesTheEnd) {
    TestWorld world;
    ImageFade* fade = nullptr;
    platform::UIImage* images[2] = {};
    world.Load("Panel", [&](platform::Scene& s) {
        platform::GameObject& object = s.CreateObject("Panel");
        fade = &object.AddComponent<ImageFade>();
        for (auto*& image : images) {
            image = &s.CreateObject("Image", &object).AddComponent<platform::UIImage>();
            image->color.a = 0;
            fade->images.push_back(image);
        }
    });
    int raised = 0;
    auto subscription = fade->OnFadedIn.Subscribe([&] { ++raised; });
    fade->FadeIn();
    world.RunSeconds(1);
    EXPECT_TRUE(fade->fadedIn);
    // Unlike the panel's stored pixels, an image's alpha isn't held to 0..1, so the late steps
    // push it past 1.
    EXPECT_GT(images[0]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(images[0]->color.a, images[1]->color.a);
    EXPECT_GE(raised, 2 * 6); // both images, at the end and for every step still waiting
}

namespace {
// Counts the ends through the overridable operations.
class CountingDesolve : public DesolveScreen {
public:
    int fadeInEnds = 0;
    int fadeOutEnds = 0;

protected:
    // Counts first, then calls the base so that the screen still carries out its own ending.
    void OnFadeInEnded() override {
        ++fadeInEnds;
        DesolveScreen::OnFadeInEnded();
    }
    void OnFadeOutEnded() override {
        ++fadeOutEnds;
        DesolveScreen::OnFadeOutEnded();
    }
};

struct DesolveScreenTest : ::testing::Test {
    GameWorld world;
    DesolveScreen* screen = nullptr;
    platform::UIImage* image = nullptr;
    int fadeInEnded = 0;
    int fadeOutEnded = 0;
    std::vector<platform::Subscription> subscriptions;
    void SetUp() override {
        // One frame runs before the screen is looked up; the assertion then ends the test before a
        // null pointer could be used.
        world.Frames(1);
        screen = GlobalProperties::DesolveScreen();
        ASSERT_NE(screen, nullptr);
        image = screen->gameObject().GetComponent<platform::UIImage>();
        subscriptions.push_back(screen->FadeInEnded.Subscribe([this] { ++fadeInEnded; }));
        subscriptions.push_back(screen->FadeOutEnded.Subscribe([this] { ++fadeOutEnded; }));
    }
    // Both parts are needed: a hidden screen has zero scale, so alpha alone doesn't tell whether
    // anything is covered.
    bool Covering() const {
        return screen->transform().localScale != platform::Vec3::Zero() && image->color.a >= 1;
    }
};
} // namespace

TEST_F(DesolveScreenTest, StartsHiddenAndAFadeInEndsAfterTwoFramesHidingItself) {
    EXPECT_EQ(screen->transform().localScale, platform::Vec3::Zero());
    screen->FadeIn();
    EXPECT_TRUE(Covering());
    // Alpha falls by 0.5 a frame from 1, so the second frame ends the fade. The end then hides the
    // screen by scale, and five more frames raise no second event.
    world.Frames(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(fadeInEnded, 0);
    world.Frames(1);
    EXPECT_EQ(fadeInEnded, 1);
    EXPECT_EQ(screen->transform().localScale, platform::Vec3::Zero());
    world.Frames(5);
    EXPECT_EQ(fadeInEnded, 1);
}

TEST_F(DesolveScreenTest, AFadeOutLeavesTheScreenCoveredUntilALaterFadeIn) {
    screen->FadeOut();
    EXPECT_FLOAT_EQ(image->color.a, 0);
    // A fade-out takes about 20 frames, near 0.05 each: 19 are too few and 21 enough, which leaves
    // a frame for rounding.
    world.Frames(19);
    EXPECT_EQ(fadeOutEnded, 0);
    world.Frames(2);
    EXPECT_EQ(fadeOutEnded, 1);
    world.Frames(30);
    EXPECT_TRUE(Covering());
    EXPECT_FALSE(screen->start);
    screen->FadeIn();
    world.Frames(2);
    EXPECT_FALSE(Covering());
}

TEST_F(DesolveScreenTest, CountsFramesSoAPausedGameStillDissolves) {
    world.engine->time().SetTimeScale(0);
    screen->FadeIn();
    // Two frames suffice even with game time standing still, unlike the camera's fade.
    world.Frames(2);
    EXPECT_EQ(fadeInEnded, 1);
}

TEST(DesolveScreen, RaisesItsEndsThroughItsOverridableOperations) {
    TestWorld world;
    CountingDesolve* screen = nullptr;
    world.Load("Room", [&](platform::Scene& s) {
        platform::GameObject& object = s.CreateObject("DesolveScreen");
        object.AddComponent<platform::UIImage>();
        screen = &object.AddComponent<CountingDesolve>();
    });
    world.Frames(1);
    screen->FadeIn();
    world.Frames(2);
    screen->FadeOut();
    // 25 frames exceed the roughly 20 that a fade-out needs, so both ends have come by the time
    // the overrides' counts are read.
    world.Frames(25);
    EXPECT_EQ(screen->fadeInEnds, 1);
    EXPECT_EQ(screen->fadeOutEnds, 1);
}
