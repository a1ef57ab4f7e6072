/*
 * Checks how an audio source plays, delays, loops and reports its clips by advancing a test world
 * frame by frame. The fixture loads a scene with one speaker and turns the audio system's three
 * events into lines of a shared journal, so a test can compare the order of starts, stops and
 * ends. The frame counts rest on 60 frames to the second, which makes the one-second clip last 60
 * frames. The mixer test at the end needs no world.
 */
#include "platform/audio.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::AudioClip;
using platform::AudioSource;

namespace {
struct AudioTest : ::testing::Test {
    TestWorld world;
    AudioSource* source = nullptr;
    std::vector<std::string> heard;
    // Declared after heard, so the handlers are disconnected before the vector they write to is
    // destroyed.
    std::vector<platform::Subscription> subscriptions;
    std::shared_ptr<const AudioClip> clip = std::make_shared<AudioClip>(AudioClip{"Bell", 1.0});

    void SetUp() override {
        world.Load("A", [this](platform::Scene& s) {
            source = &s.CreateObject("Speaker").AddComponent<AudioSource>();
            source->playOnAwake = false;
            source->clip = clip;
        });
        platform::AudioSystem& audio = world.engine->audio();
        auto record = [this](const char* what) {
            return [this, what](const AudioSource&, const AudioClip& c) {
                heard.push_back(std::string(what) + " " + c.name);
            };
        };
        subscriptions.push_back(audio.started.Subscribe(record("start")));
        subscriptions.push_back(audio.stopped.Subscribe(record("stop")));
        subscriptions.push_back(audio.ended.Subscribe(record("end")));
    }
};
} // namespace

TEST_F(AudioTest, ANonLoopingClipStopsPlayingAfterItsLengthInUnscaledTime) {
    world.engine->time().SetTimeScale(0);
    source->Play();
    // 59 frames are 59/60 s, just short of the clip's length; the next frame completes it although
    // scaled time stands still.
    world.Frames(59);
    EXPECT_TRUE(source->isPlaying());
    world.Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(heard, (std::vector<std::string>{"start Bell", "end Bell"}));
}

TEST_F(AudioTest, ADelayInSamplesPostponesTheClipAndHalfPitchDoublesItsLength) {
    source->pitch = 0.5f;
    source->Play(22050); // half a second at the reference rate
    // The delay takes 30 frames and the clip at half pitch 120, so playback ends on frame 150.
    world.Frames(149);
    EXPECT_TRUE(source->isPlaying());
    world.Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ALoopingClipPlaysUntilStoppedAndEndsOnceLoopIsCleared) {
    source->loop = true;
    source->Play();
    // 150 frames are two and a half passes. The third ends at frame 180, within the 31 frames that
    // follow, and the journal shows no event for the passes in between.
    world.Frames(150);
    EXPECT_TRUE(source->isPlaying());
    source->loop = false;
    world.Frames(31); // 0.5 s into its third pass when the loop was cleared
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->Stop();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"start Bell", "end Bell", "start Bell", "stop Bell"}));
}

TEST_F(AudioTest, OneShotsOverlapOnTopOfTheMainVoiceAndStopEndsThemAll) {
    source->Play();
    source->PlayOneShot(clip);
    world.Frames(30);
    // Starts 30 frames after the first one-shot, so at frame 60 the first has ended and this one
    // is halfway through.
    source->PlayOneShot(clip);
    EXPECT_EQ(source->oneShotCount(), 2u);
    world.Frames(30);
    EXPECT_EQ(source->oneShotCount(), 1u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(heard.back(), "stop Bell");
}

TEST_F(AudioTest, RestartingAPlayingSourceReportsTheCutAndTheNewStart) {
    source->Play();
    source->Play();
    EXPECT_EQ(heard, (std::vector<std::string>{"start Bell", "stop Bell", "start Bell"}));
}

TEST_F(AudioTest, NothingPlaysWithoutAClip) {
    source->clip = nullptr;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(heard.empty());
}

TEST_F(AudioTest, DestroyingAPlayingSourceReportsItStopped) {
    source->Play();
    world.engine->scenes().Destroy(source->gameObject());
    // The check waits one frame, so the test does not require the stop to be reported inside
    // Destroy itself.
    world.Frames(1);
    EXPECT_EQ(heard.back(), "stop Bell");
}

TEST(AudioMixer, OnlyExposedParametersCanBeSetAndGroupsReadTheirOwn) {
    auto mixer = platform::AudioMixer::Create("Master");
    auto sfx = mixer->AddGroup("SFX", "SFX");
    EXPECT_TRUE(mixer->SetFloat("SFX", -12));
    EXPECT_FALSE(mixer->SetFloat("Reverb", 3));
    EXPECT_FALSE(mixer->GetFloat("Reverb").has_value());
    EXPECT_FLOAT_EQ(sfx->volumeDb(), -12);
    mixer.reset();
    EXPECT_EQ(sfx->audioMixer().name, "Master"); // the group keeps its mixer alive
}
