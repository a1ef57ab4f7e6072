/*
 * Runs the camera components for simulated frames in a small registered room and checks where the
 * camera ends up and how large its view is. Enter sets the screen, loads the room and then
 * subscribes to the zoom event, so a fixture test calls it before follow() or camera(), which look
 * the objects up in the loaded scene. The plain TEST cases call static functions and need no
 * world.
 */
#include "navigation/CameraCrop.h"
#include "navigation/CameraFollow.h"
#include "navigation/cameraZoomController.h"
#include "platform/render.h"
#include "support/GameWorld.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Vec3;

namespace {

// A camera at (0, 0, -10) of size 5 that follows "Target" (when there is one) within
// x in [-2, 2], y in [-1, 1], zooming to 4 at 2 units per second.
struct CameraTest : ::testing::Test {
    GameWorld world;
    int arrivals = 0;
    platform::Subscription arrived;

    // The screen size is set before the room loads, so the camera components already find it when
    // they come to life.
    void Enter(bool withTarget, int width = 1920, int height = 1080) {
        world.engine->input().SetScreenSize(width, height);
        world.engine->scenes().Register("CameraRoom", [withTarget](platform::Scene& scene) {
            platform::GameObject& object = scene.CreateObject("Main Camera");
            object.SetTag("MainCamera");
            object.transform().localPosition = {0, 0, -10};
            object.AddComponent<platform::Camera>();
            auto& follow = object.AddComponent<CameraFollow>();
            follow.followSpeed = 2;
            follow.xMin = -2;
            follow.xMax = 2;
            follow.yMin = -1;
            follow.yMax = 1;
            if (withTarget) {
                platform::GameObject& target = scene.CreateObject("Target");
                target.transform().localPosition = {10, 0.5f, 0};
                follow.target = &target;
            }
        });
        world.Frames(1);
        world.EnterRoom("CameraRoom");
        arrived = follow().OnCameraHasMaxZoomSize.Subscribe([this] { ++arrivals; });
    }
    CameraFollow& follow() const {
        return *platform::Scenes().Find("Main Camera")->GetComponent<CameraFollow>();
    }
    platform::Camera& camera() const { return *platform::Camera::main(); }
};

} // namespace

TEST(CameraFollow, ScreenFactorIsOneOn16To9AndFourThirdsOn4To3) {
    // The factor is 16:9 divided by the screen's own shape: for 1024 x 768 that is 1.7778 / 1.3333
    // = 1.3333. A height of 0 has no shape and gives the neutral factor 1.
    EXPECT_FLOAT_EQ(CameraFollow::ScreenFactor(1920, 1080), 1);
    EXPECT_NEAR(CameraFollow::ScreenFactor(1024, 768), 4.0f / 3, 1e-6);
    EXPECT_FLOAT_EQ(CameraFollow::ScreenFactor(1920, 0), 1);
}

TEST_F(CameraTest, OnA4To3ScreenBothSizesGrowByFourThirds) {
    Enter(true, 1024, 768);
    world.Frames(1);
    EXPECT_NEAR(follow().maxSize, 4 * 4.0f / 3, 1e-5);
    // The start size grows too, from 5 to 6.67, so one frame into the zoom the view is still
    // larger than its goal of 5.33.
    EXPECT_GT(camera().orthographicSize, follow().maxSize);
    world.RunSeconds(5);
    EXPECT_NEAR(camera().orthographicSize, 4 * 4.0f / 3, 1e-5);
}

TEST_F(CameraTest, ATargetOutsideTheBoundsStopsTheCameraAtTheBound) {
    Enter(true);
    world.RunSeconds(5);
    const Vec3 at = camera().transform().position();
    // The target stands at x = 10, past xMax, so the camera halts at 2. Its y of 0.5 lies within
    // [-1, 1] and is reached as it is, while z keeps the camera's own -10.
    EXPECT_NEAR(at.x, 2, 1e-3);
    EXPECT_NEAR(at.y, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(at.z, -10);
}

TEST_F(CameraTest, TheZoomArrivesOnceAndSaysSoOnce) {
    Enter(true);
    world.RunSeconds(5);
    EXPECT_FLOAT_EQ(camera().orthographicSize, 4);
    EXPECT_TRUE(follow().isInPlace);
    // Going from 5 to 4 at 2 units per second takes half a second, so the remaining frames of the
    // five seconds would reveal an event raised repeatedly.
    EXPECT_EQ(arrivals, 1);
}

TEST_F(CameraTest, WithoutATargetTheZoomStillArrivesAndTheCameraStays) {
    Enter(false);
    world.RunSeconds(5);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(camera().transform().position(), (Vec3{0, 0, -10}));
}

TEST_F(CameraTest, AZeroHeightScreenKeepsTheSizesFinite) {
    Enter(true, 1920, 0);
    world.RunSeconds(5);
    EXPECT_TRUE(std::isfinite(camera().orthographicSize));
    EXPECT_EQ(arrivals, 1);
}

TEST(CameraCrop, ViewportLetterboxesOrPillarboxesToTheWantedShape) {
    // The wanted shape is 16:9. A screen of 2 is too wide: the width becomes 1.7778 / 2 = 8/9 and
    // the rest is halved into x = 1/18. A screen of 4/3 is too tall: the height becomes 1.3333 /
    // 1.7778 = 0.75, leaving 0.125 below and above.
    const struct {
        float screen;
        platform::Rect expected;
    } cases[] = {
        {16.0f / 9, {0, 0, 1, 1}},
        {2, {1.0f / 18, 0, 8.0f / 9, 1}},
        {4.0f / 3, {0, 0.125f, 1, 0.75f}},
    };
    for (const auto& c : cases) {
        const platform::Rect got = CameraCrop::Viewport(c.screen, 16.0f / 9);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6) << c.screen;
        EXPECT_NEAR(got.y, c.expected.y, 1e-6) << c.screen;
        EXPECT_NEAR(got.width, c.expected.width, 1e-6) << c.screen;
        EXPECT_NEAR(got.height, c.expected.height, 1e-6) << c.screen;
    }
}

TEST_F(CameraTest, CropOnA2To1ScreenGivesTheCentredViewport) {
    Enter(false, 2000, 1000);
    camera().gameObject().AddComponent<CameraCrop>();
    world.Frames(2);
    EXPECT_NEAR(camera().viewport.x, 0.0555556f, 1e-6);
    EXPECT_NEAR(camera().viewport.width, 0.8888889f, 1e-6);
    EXPECT_EQ(camera().viewport.height, 1);
}

TEST_F(CameraTest, ZoomControllerMovesTheCameraTenUnitsBackAndKeepsItsSize) {
    Enter(false);
    // With following switched off, the position and size checked below can come from the zoom
    // controller alone.
    follow().isEnabled = false;
    auto& zoom = camera().gameObject().AddComponent<cameraZoomController>();
    zoom.adaptPosition = 3;
    world.Frames(2);
    EXPECT_EQ(camera().transform().position(), (Vec3{0, 0, -20}));
    EXPECT_FLOAT_EQ(camera().orthographicSize, 5);
    world.Frames(2);
    // Still -20 after two more frames: the step back from -10 is taken once, not per frame.
    EXPECT_EQ(camera().transform().position(), (Vec3{0, 0, -20}));
}
