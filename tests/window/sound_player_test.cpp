/*
 * Plays clips through the sound player on SDL's dummy device and compares its list of voices with
 * the state of the mixer's channels. Once the player is attached to the engine's audio, starting
 * or stopping a source changes the voices at once. Update then carries volume changes to the
 * channels and ages the timed voices by the seconds it is given, so the tests need no real
 * waiting.
 */
#include "host/window/SoundPlayer.h"
#include "platform/audio.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<const platform::AudioClip> Clip(const char* name, double length) {
    return std::make_shared<platform::AudioClip>(platform::AudioClip{name, length});
}

// The mixer on SDL's dummy audio device: it plays in real time into nothing.
AssetManifest NoAssets() {
    // The driver has to be chosen before the player opens its device, so it is set while the
    // player's constructor argument is being made. The empty manifest names no sound files, which
    // leaves the player its generated tones.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return {};
}

struct SoundPlayerTest : ::testing::Test {
    TestWorld world;
    // Declared after the world, so it is destroyed first, while the audio it is attached to still
    // exists.
    SoundPlayer player{false, NoAssets()};
    std::shared_ptr<platform::AudioMixer> mixer = platform::AudioMixer::Create("Mixer");
    platform::AudioSource* source = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // device.
        ASSERT_TRUE(player.opened()) << player.why();
        player.Attach(world.engine->audio());
        world.Load("A", [this](platform::Scene& s) {
            source = &s.CreateObject("Speaker").AddComponent<platform::AudioSource>();
            // A source that started by itself would add a voice the tests do not count on.
            source->playOnAwake = false;
            source->outputAudioMixerGroup = mixer->AddGroup("Music", "Music");
        });
    }
};

} // namespace

TEST_F(SoundPlayerTest, MusicSoundsUntilStoppedAtItsGroupsVolume) {
    source->clip = Clip("Music_MainMenu", 60);
    source->loop = true;
    source->Play();
    ASSERT_EQ(player.voices().size(), 1u);
    // A copy, because the channel number is still needed after Stop has emptied the list.
    const SoundPlayer::Voice voice = player.voices()[0];
    EXPECT_TRUE(voice.continuous);
    ASSERT_GE(voice.channel, 0);
    EXPECT_TRUE(Mix_Playing(voice.channel));
    // Passing -1 reads the channel's volume without changing it.
    EXPECT_EQ(Mix_Volume(voice.channel, -1), MIX_MAX_VOLUME);

    // The group's volume is in decibels: -20 gives 10^(-20/20) = 0.1, and 0.1 of the mixer's 128
    // steps is 12.8, rounded to 13. The channel is checked after Update has passed the change on.
    mixer->SetFloat("Music", -20);
    player.Update(1.0 / 60);
    EXPECT_FLOAT_EQ(player.voices()[0].gain, 0.1f);
    EXPECT_EQ(Mix_Volume(voice.channel, -1), 13);
    source->volume = 0;
    player.Update(1.0 / 60);
    EXPECT_EQ(Mix_Volume(voice.channel, -1), 0);

    source->Stop();
    EXPECT_TRUE(player.voices().empty());
    EXPECT_FALSE(Mix_Playing(voice.channel));
}

TEST_F(SoundPlayerTest, AnEffectIsAShortToneThatEndsByItself) {
    source->PlayOneShot(Clip("FX_Pickup", 0.6));
    ASSERT_EQ(player.voices().size(), 1u);
    EXPECT_FALSE(player.voices()[0].continuous);
    EXPECT_DOUBLE_EQ(player.voices()[0].length, 0.25);
    EXPECT_TRUE(Mix_Playing(player.voices()[0].channel));
    // The tone lasts 0.25 seconds, not the clip's 0.6: it is still there at 0.2 and gone at 0.3.
    player.Update(0.2);
    EXPECT_EQ(player.voices().size(), 1u);
    player.Update(0.1);
    EXPECT_TRUE(player.voices().empty());
}

TEST_F(SoundPlayerTest, AVoiceEndsWithItsSource) {
    source->clip = Clip("FX_Ambient", 30);
    source->loop = true;
    source->Play();
    ASSERT_EQ(player.voices().size(), 1u);
    const int channel = player.voices()[0].channel;
    // Nothing calls Stop here; running one frame after the destruction must be enough to silence
    // the looping voice.
    world.engine->scenes().Destroy(source->gameObject());
    world.Frames(1);
    EXPECT_TRUE(player.voices().empty());
    EXPECT_FALSE(Mix_Playing(channel));
}

// A generated sound plays from its WAV file, for the file's length when the clip is longer.
TEST(SoundPlayer, AnEffectWithAFilePlaysTheFile) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestWorld world;
    SoundPlayer player(false, AssetManifest::Load(AssetManifest::DefaultFile()));
    ASSERT_TRUE(player.opened()) << player.why();
    player.Attach(world.engine->audio());
    platform::AudioSource* source = nullptr;
    world.Load("A", [&source](platform::Scene& s) {
        source = &s.CreateObject("Speaker").AddComponent<platform::AudioSource>();
        source->playOnAwake = false;
    });
    source->PlayOneShot(Clip("FX_Pickup", 100));
    ASSERT_EQ(player.voices().size(), 1u);
    // The clip claims 100 seconds, so the voice must take a shorter length. It depends on the
    // file, hence a range and no exact value.
    EXPECT_GT(player.voices()[0].length, 0.05);
    EXPECT_LT(player.voices()[0].length, 100);
    EXPECT_TRUE(Mix_Playing(player.voices()[0].channel));
}

// The music and the hums loop their tone: its end must run into its start without a click.
TEST(SoundPlayer, ALoopingToneJoinsItsStartWithoutAClick) {
    for (const char* clip : {"Music_MainMenu", "FX_PowerGenerator"}) {
        const std::vector<float> tone = SoundPlayer::ToneOf(clip, true);
        ASSERT_GT(tone.size(), 44100u);
        float largestStep = 0;
        for (std::size_t i = 1; i < tone.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(tone[i] - tone[i - 1]));
        }
        // The jump from the last sample to the first is held against the largest step between
        // neighbours inside the tone. A seam no steeper than that, give or take one percent, does
        // not stand out.
        EXPECT_LE(std::abs(tone.front() - tone.back()), largestStep * 1.01f) << clip;
    }
}

TEST(SoundPlayer, MuteOpensNoDeviceAndKeepsItsVoicesSilently) {
    TestWorld world;
    SoundPlayer player(true);
    EXPECT_FALSE(player.opened());
    EXPECT_EQ(player.why(), "muted");
    player.Attach(world.engine->audio());
    platform::AudioSource* source = nullptr;
    world.Load("A", [&source](platform::Scene& s) {
        source = &s.CreateObject("Speaker").AddComponent<platform::AudioSource>();
        source->playOnAwake = false;
    });
    source->PlayOneShot(Clip("FX_Pickup", 0.6));
    ASSERT_EQ(player.voices().size(), 1u);
    // Without a device the voice has no mixer channel, shown by -1, but Update ages it all the
    // same. It is gone after 0.3 seconds, before the clip's 0.6 have passed.
    EXPECT_EQ(player.voices()[0].channel, -1);
    player.Update(0.3);
    EXPECT_TRUE(player.voices().empty());
}
