/*
 * Checks how sound records become audio sources and how three components play them. The main
 * fixture builds a manager from two lists, effects and music; the manager gives each record a
 * source with the record's settings, and tests play by name, run frames and read the sources.
 * Simulated time runs at 60 frames a second, so clip lengths and delays turn into frame counts.
 * The progressive player's tests build on that fixture, while the door sound has its own scene.
 */
#include "presentation/AudioManager.h"
#include "presentation/PlaySound.h"
#include "presentation/ProgressivePlayer.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

using platform::AudioClip;
using platform::AudioSource;

namespace {
std::shared_ptr<const AudioClip> Clip(const std::string& name, double length = 1.0) {
    return std::make_shared<AudioClip>(AudioClip{name, length});
}

Sound Record(const std::string& name, double length = 1.0) {
    Sound sound;
    sound.name = name;
    sound.clip = Clip(name, length);
    return sound;
}

// The mixer is declared before its groups because members are initialised in declaration order and
// the groups are made from it.
struct AudioManagerTest : ::testing::Test {
    TestWorld world;
    std::shared_ptr<platform::AudioMixer> mixer = platform::AudioMixer::Create("Master");
    std::shared_ptr<platform::AudioMixerGroup> sfx = mixer->AddGroup("SFX", "SFX");
    std::shared_ptr<platform::AudioMixerGroup> music = mixer->AddGroup("Music", "Music");
    std::shared_ptr<platform::AudioMixerGroup> voices = mixer->AddGroup("Voices", "Voices");
    AudioManager* manager = nullptr;

    // Builds the manager with the records; the scene creates their sources.
    void Build(std::vector<Sound> fx, std::vector<Sound> musics) {
        world.Load("A", [&](platform::Scene& s) {
            platform::GameObject& object = s.CreateObject("AudioManager");
            manager = &object.AddComponent<AudioManager>();
            manager->repository = &object;
            manager->fxMixerGroup = sfx;
            manager->musicMixerGroup = music;
            manager->fx = std::move(fx);
            manager->musics = std::move(musics);
        });
    }
    // Needs Build to have run and i to be the index of an existing record.
    AudioSource& FxSource(std::size_t i) const { return *manager->fx[i].source.get(); }
    AudioSource& MusicSource(std::size_t i) const { return *manager->musics[i].source.get(); }
};
} // namespace

TEST_F(AudioManagerTest, EveryRecordGetsItsOwnSourceOnTheRepositoryWithItsSettings) {
    Sound step = Record("FX_Footstep");
    step.volume = 0.4f;
    step.loop = true;
    Build({step}, {Record("Music_Background")});
    EXPECT_EQ(manager->gameObject().GetComponents<AudioSource>().size(), 2u);
    const AudioSource& source = FxSource(0);
    EXPECT_EQ(source.clip, manager->fx[0].clip);
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    EXPECT_TRUE(source.loop);
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_EQ(source.outputAudioMixerGroup, sfx);
    EXPECT_EQ(MusicSource(0).outputAudioMixerGroup, music);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioManagerTest, ANameInBothListsIsPlayedAndStoppedFromTheEffectsOnly) {
    Build({Record("Shared")}, {Record("Shared")});
    manager->Play("Shared", false);
    EXPECT_TRUE(FxSource(0).isPlaying());
    EXPECT_FALSE(MusicSource(0).isPlaying());
    // Started directly, because by name the manager reaches the effect: a match among the effects
    // hides a music record of the same name, for Stop as well as Play.
    MusicSource(0).Play();
    manager->Stop("Shared");
    EXPECT_FALSE(FxSource(0).isPlaying());
    EXPECT_TRUE(MusicSource(0).isPlaying());
}

TEST_F(AudioManagerTest, TwoOneShotsInQuickSuccessionOverlap) {
    Build({Record("FX_TurnPage", 0.5)}, {});
    manager->Play("FX_TurnPage", true);
    world.Frames(3);
    manager->Play("FX_TurnPage", true);
    EXPECT_EQ(FxSource(0).oneShotCount(), 2u);
    // 3 + 27 = 30 frames is the 0.5 s length, so the first one-shot has just ended while the
    // second, 27 frames old, still sounds.
    world.Frames(27);
    EXPECT_EQ(FxSource(0).oneShotCount(), 1u);
}

TEST_F(AudioManagerTest, MusicIgnoresOneShotAndUnknownNamesDoNothing) {
    Build({}, {Record("Music_MainMenu")});
    manager->Play("Music_MainMenu", true);
    EXPECT_EQ(MusicSource(0).oneShotCount(), 0u);
    EXPECT_TRUE(MusicSource(0).isPlaying());
    manager->Play("FX_Nowhere", false);
    manager->Stop("FX_Nowhere");
    EXPECT_TRUE(MusicSource(0).isPlaying());
}

TEST_F(AudioManagerTest, ANormalPlayWaitsTheRecordsDelayInSamples) {
    Sound delayed = Record("FX_Keypad_Open", 1.0);
    delayed.delay = 44100; // one second
    Build({delayed}, {});
    manager->Play("FX_Keypad_Open", false);
    // A second of delay at 44100 samples a second plus a second of clip makes 120 frames, so the
    // source is still busy at 119.
    world.Frames(119);
    EXPECT_TRUE(FxSource(0).isPlaying());
    world.Frames(1);
    EXPECT_FALSE(FxSource(0).isPlaying());
}

TEST_F(AudioManagerTest, OnlyMusicTurnsANegativeOrUndefinedPitchIntoZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float pitch;
        float fxPitch;
        float musicPitch;
    } cases[] = {{-1, -1, 0}, {nan, nan, 0}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}};
    // Each pass loads the scene again and points manager at the new component, so the sources read
    // belong to the current case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        Sound effect = Record("FX_Bleep");
        Sound song = Record("Music_Full");
        effect.pitch = song.pitch = c.pitch;
        Build({effect}, {song});
        const float fxPitch = FxSource(0).pitch;
        // NaN is not equal to itself, so a pitch kept as NaN has to be recognised with isnan.
        EXPECT_TRUE(fxPitch == c.fxPitch || (std::isnan(fxPitch) && std::isnan(c.fxPitch)));
        EXPECT_FLOAT_EQ(MusicSource(0).pitch, c.musicPitch);
    }
}

TEST_F(AudioManagerTest, ARecordsOwnMixerGroupWinsWhateverItsList) {
    Sound effect = Record("FX_Summon");
    Sound song = Record("Music_Credits");
    // This group differs from both lists' groups, so a source that has it must have taken it from
    // the record.
    effect.mixerGroup = song.mixerGroup = voices;
    Build({effect}, {song});
    EXPECT_EQ(FxSource(0).outputAudioMixerGroup, voices);
    EXPECT_EQ(MusicSource(0).outputAudioMixerGroup, voices);
}

TEST_F(AudioManagerTest, StopAllStopsEveryEffectAndMusic) {
    Build({Record("FX_Car"), Record("FX_Ambient")}, {Record("Music_Background")});
    for (const char* name : {"FX_Car", "FX_Ambient", "Music_Background"}) {
        manager->Play(name, false);
    }
    manager->StopAll();
    EXPECT_FALSE(FxSource(0).isPlaying());
    EXPECT_FALSE(FxSource(1).isPlaying());
    EXPECT_FALSE(MusicSource(0).isPlaying());
}

TEST_F(AudioManagerTest, UpdateRestartsAPlayingSourceWhoseClipChangedAndEquipsNewRecords) {
    Build({Record("FX_Rope", 1.0)}, {});
    manager->Play("FX_Rope", false);
    // 45 frames is 0.75 s into a 1 s clip. Without a restart another 45 frames would run past the
    // end; with one the new clip is only at 0.75 s.
    world.Frames(45);
    manager->fx[0].clip = Clip("FX_Rope_Long", 1.0);
    manager->fx.push_back(Record("FX_Fall"));
    manager->UpdateSoundClips();
    EXPECT_EQ(FxSource(0).clip, manager->fx[0].clip);
    world.Frames(45);
    EXPECT_TRUE(FxSource(0).isPlaying()); // restarted 0.75 s in, so not yet at its end
    // The update gives the new record a source but doesn't start it. The pointer is asserted first
    // because FxSource dereferences it.
    ASSERT_NE(manager->fx[1].source.get(), nullptr);
    EXPECT_FALSE(FxSource(1).isPlaying());
}

TEST_F(AudioManagerTest, SoundsKeepPlayingWhileTheGameIsPaused) {
    Build({}, {Record("Music_Background", 1.0)});
    manager->Play("Music_Background", false);
    world.engine->time().SetTimeScale(0);
    // With the time scale at 0 game time stands still, yet 60 frames bring the 1 s music to its
    // end, so sources run on unscaled time.
    world.Frames(60);
    EXPECT_FALSE(MusicSource(0).isPlaying());
}

namespace {
struct PlaySoundTest : ::testing::Test {
    TestWorld world;
    PlaySound* player = nullptr;
    AudioSource* source = nullptr;
    void SetUp() override {
        world.Load("A", [this](platform::Scene& s) {
            platform::GameObject& door = s.CreateObject("Door");
            // The test doesn't hand the player this source; the two are linked by sitting on the
            // same object.
            source = &door.AddComponent<AudioSource>();
            player = &door.AddComponent<PlaySound>();
            player->soundClips = {Clip("Creak", 1.0), Clip("Slam", 1.0)};
        });
    }
};
} // namespace

TEST_F(PlaySoundTest, PlaysTheChosenClipAfterTheDelayInSeconds) {
    player->Play(1, 0.5f);
    EXPECT_EQ(source->clip->name, "Slam");
    world.Frames(89); // 0.5 s of delay and 1 s of clip, less one frame
    EXPECT_TRUE(source->isPlaying());
    world.Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlaySoundTest, AnIndexOutsideTheClipsPlaysNothing) {
    for (int index : {-1, 2}) {
        player->Play(index, 0);
        EXPECT_FALSE(source->isPlaying());
        // The source holds the first clip although no valid play was asked for, and an index below
        // 0 or above 1 leaves it there.
        EXPECT_EQ(source->clip->name, "Creak");
    }
}

TEST_F(PlaySoundTest, WithoutClipsNothingPlays) {
    player->soundClips.clear();
    player->Play(0, 0);
    EXPECT_FALSE(source->isPlaying());
}

namespace {
// Puts a progressive player on the manager's object, over five one-second music layers. The layer
// names have to match the player's own track list, which the tests leave as it is, since the
// manager finds music by name.
struct ProgressivePlayerTest : AudioManagerTest {
    ProgressivePlayer* player = nullptr;
    void SetUp() override {
        std::vector<Sound> layers;
        for (int i = 1; i <= 5; ++i) {
            layers.push_back(Record("Music_Progressive" + std::to_string(i), 1.0));
        }
        Build({}, layers);
        player = &manager->gameObject().AddComponent<ProgressivePlayer>();
        world.Frames(1);
    }
    bool Plays(std::size_t layer) const { return MusicSource(layer).isPlaying(); }
};
} // namespace

TEST_F(ProgressivePlayerTest, TheFirstTriggerStartsTheFirstLayerLooping) {
    EXPECT_EQ(player->trackList[4], "Music_Progressive5");
    player->Trigger();
    world.Frames(1);
    EXPECT_EQ(player->currentIndex, 0);
    EXPECT_FALSE(player->triggered);
    // 150 frames is 2.5 s, well past the one-second clip, so only looping can keep the layer
    // playing.
    world.Frames(150);
    EXPECT_TRUE(Plays(0));
    EXPECT_TRUE(MusicSource(0).loop);
}

TEST_F(ProgressivePlayerTest, ATriggerLetsTheLayerFinishItsClipThenMovesOn) {
    player->Play();
    // The trigger comes a quarter of a second in. The next frame turns looping off but cuts
    // nothing; 15 + 1 + 45 = 61 frames pass the clip's end, and by then the next layer plays and
    // the trigger is used up.
    world.Frames(15);
    player->Trigger();
    world.Frames(1);
    EXPECT_FALSE(MusicSource(0).loop);
    EXPECT_TRUE(Plays(0));
    world.Frames(45);
    EXPECT_EQ(player->currentIndex, 1);
    EXPECT_FALSE(player->triggered);
    EXPECT_FALSE(Plays(0));
    EXPECT_TRUE(Plays(1));
}

TEST_F(ProgressivePlayerTest, AfterTheLastLayerItStopsUnlessItLoops) {
    player->Play();
    // Jumps straight to the last layer. With loop off the trigger has nowhere to go and stays
    // pending; turning loop on lets the next frame use it and wrap to 0.
    player->currentIndex = 4;
    player->Trigger();
    world.Frames(2);
    EXPECT_EQ(player->currentIndex, 4);
    EXPECT_TRUE(player->triggered);
    player->loop = true;
    world.Frames(1);
    EXPECT_EQ(player->currentIndex, 0);
    EXPECT_TRUE(Plays(0));
}

TEST_F(ProgressivePlayerTest, StopAndResumeBeforeAnyPlayDoNothing) {
    player->Stop();
    player->Resume();
    for (std::size_t layer = 0; layer < 5; ++layer) {
        EXPECT_FALSE(Plays(layer));
    }
}

TEST_F(AudioManagerTest, ASourceOffAnotherRepositoryKeepsItsOldSettings) {
    Sound step = Record("FX_Footstep");
    step.volume = 0.4f;
    Build({step}, {});
    // The source stays on the manager's object while the repository points elsewhere, so the
    // update passes it over and the volume remains 0.4. Pointing back lets the same update bring
    // in 0.9.
    platform::GameObject& other = platform::Scenes().activeScene()->CreateObject("Other");
    manager->repository = &other;
    manager->fx[0].volume = 0.9f;
    manager->UpdateSoundClips();
    EXPECT_FLOAT_EQ(FxSource(0).volume, 0.4f);
    manager->repository = &manager->gameObject();
    manager->UpdateSoundClips();
    EXPECT_FLOAT_EQ(FxSource(0).volume, 0.9f);
}
