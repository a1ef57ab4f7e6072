#include "host/window/SoundPlayer.h"
#include "platform/audio.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<const platform::AudioClip> Clip(const char* name, double length) {
    return std::make_shared<platform::AudioClip>(platform::AudioClip{name, length});
}

struct SoundPlayerTest : ::testing::Test {
    TestWorld world;
    SoundPlayer player{true};
    std::shared_ptr<platform::AudioMixer> mixer = platform::AudioMixer::Create("Mixer");
    platform::AudioSource* source = nullptr;

    void SetUp() override {
        player.Attach(world.engine->audio());
        world.Load("A", [this](platform::Scene& s) {
            source = &s.CreateObject("Speaker").AddComponent<platform::AudioSource>();
            source->playOnAwake = false;
            source->outputAudioMixerGroup = mixer->AddGroup("Music", "Music");
        });
    }
    float Peak(int samples) {
        std::vector<float> mixed(static_cast<std::size_t>(samples));
        player.Mix(mixed.data(), samples);
        float peak = 0;
        for (float s : mixed) {
            peak = std::max(peak, std::abs(s));
        }
        return peak;
    }
};

} // namespace

TEST_F(SoundPlayerTest, MusicSoundsUntilStoppedAtItsGroupsVolume) {
    source->clip = Clip("Music_MainMenu", 60);
    source->loop = true;
    source->Play();
    ASSERT_EQ(player.voices().size(), 1u);
    EXPECT_TRUE(player.voices()[0].continuous);
    EXPECT_GT(Peak(44100), 0.01f);

    mixer->SetFloat("Music", -20);
    player.Update();
    EXPECT_FLOAT_EQ(player.voices()[0].gain, 0.1f);
    source->volume = 0;
    player.Update();
    EXPECT_EQ(Peak(4410), 0);

    source->Stop();
    EXPECT_TRUE(player.voices().empty());
}

TEST_F(SoundPlayerTest, AnEffectIsAShortToneThatEndsByItself) {
    source->PlayOneShot(Clip("FX_Pickup", 0.6));
    ASSERT_EQ(player.voices().size(), 1u);
    EXPECT_FALSE(player.voices()[0].continuous);
    EXPECT_GT(Peak(2205), 0.05f);
    Peak(44100 / 2);
    EXPECT_TRUE(player.voices().empty());
}

TEST_F(SoundPlayerTest, AVoiceEndsWithItsSource) {
    source->clip = Clip("FX_Ambient", 30);
    source->loop = true;
    source->Play();
    ASSERT_EQ(player.voices().size(), 1u);
    world.engine->scenes().Destroy(source->gameObject());
    world.Frames(1);
    EXPECT_TRUE(player.voices().empty());
}

TEST(SoundPlayer, MuteOpensNoDevice) {
    const SoundPlayer player(true);
    EXPECT_FALSE(player.opened());
    EXPECT_EQ(player.why(), "muted");
}
