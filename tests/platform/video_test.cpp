/*
 * Plays a two-second clip under simulated time and records what the player reports. Build
 * subscribes to the video system's start, stop and end events, loads a scene with one player, and
 * counts that player's loop points; tests then run the clock and compare play state, end count and
 * the order of reports.
 */
#include "platform/engine.h"
#include "platform/video.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::VideoClip;
using platform::VideoPlayer;

namespace {
struct VideoPlayerTest : ::testing::Test {
    TestWorld world;
    VideoPlayer* player = nullptr;
    std::vector<std::string> reports;
    int ends = 0;
    std::vector<platform::Subscription> watching;

    void Build(bool playOnAwake, bool looping) {
        platform::VideoSystem& videos = world.engine->video();
        // Subscribed before the scene loads, so the start of a player that plays on awake is
        // caught too. The callback copies kind because it outlives the loop.
        for (auto* event : {&videos.started, &videos.stopped, &videos.ended}) {
            const std::string kind = event == &videos.started   ? "start"
                                     : event == &videos.stopped ? "stop"
                                                                : "end";
            watching.push_back(
                event->Subscribe([this, kind](const VideoPlayer&, const VideoClip& clip) {
                    reports.push_back(kind + " " + clip.name);
                }));
        }
        world.Load("Cinema", [&](platform::Scene& scene) {
            player = &scene.CreateObject("Screen").AddComponent<VideoPlayer>();
            player->clip = std::make_shared<VideoClip>(VideoClip{"Ending", 2.0});
            player->playOnAwake = playOnAwake;
            player->isLooping = looping;
        });
        watching.push_back(player->loopPointReached.Subscribe([this](VideoPlayer&) { ++ends; }));
    }
};
} // namespace

TEST_F(VideoPlayerTest, PlaysItsLengthInUnscaledTimeAndReportsTheEndOnce) {
    Build(true, false);
    world.engine->time().SetTimeScale(0);
    // 1.95 s and then 0.1 s more straddle the 2 s length; with the time scale at 0, only unscaled
    // time can get there.
    world.RunSeconds(1.95);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 0);
    world.RunSeconds(0.1);
    EXPECT_FALSE(player->isPlaying());
    world.RunSeconds(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"start Ending", "end Ending"}));
}

TEST_F(VideoPlayerTest, ALoopingClipReportsEveryEndAndGoesOn) {
    Build(true, true);
    // 4.1 s holds two ends, at 2 s and 4 s.
    world.RunSeconds(4.1);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, StopCutsAndRewindsWithoutAnEnd) {
    Build(false, false);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    world.RunSeconds(1);
    player->Stop();
    EXPECT_EQ(player->time(), 0);
    world.RunSeconds(3);
    EXPECT_EQ(ends, 0);
    // Without a clip Play does nothing, so no second start joins the reports.
    player->clip.reset();
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(reports, (std::vector<std::string>{"start Ending", "stop Ending"}));
}
