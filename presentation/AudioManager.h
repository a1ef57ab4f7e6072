#pragma once

#include "platform/audio.h"
#include "platform/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One playable sound: its clip and how its audio source plays it.
struct Sound {
    std::string name;
    std::shared_ptr<const platform::AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    // Start delay of a normal play, in samples at the 44.1 kHz reference rate.
    std::uint64_t delay = 0;
    bool loop = false;
    // The output; none means the manager's group for the record's list.
    std::shared_ptr<platform::AudioMixerGroup> mixerGroup;
    platform::Weak<platform::AudioSource> source;
};

// Plays the game's sounds and music by name, each record on its own audio source of the
// repository object, effects and music on their own mixer groups.
class AudioManager final : public platform::Component {
public:
    std::shared_ptr<platform::AudioMixerGroup> fxMixerGroup;
    std::shared_ptr<platform::AudioMixerGroup> musicMixerGroup;
    platform::Weak<platform::GameObject> repository;
    std::vector<Sound> fx;
    std::vector<Sound> musics;

    // Plays the first record of that name, effects first; a one-shot lays an effect's clip on
    // top of what its source plays. Music ignores oneShot; an unknown name does nothing.
    void Play(std::string_view soundName, bool oneShot);
    // Plays the sound (as Play does) on the first AudioManager loaded; nothing without one.
    static void PlayIfLoaded(std::string_view soundName, bool oneShot);
    // Stops the source of the first record of that name, effects first.
    void Stop(std::string_view soundName);
    // Stops the sound (as Stop does) on the first AudioManager loaded; nothing without one.
    static void StopIfLoaded(std::string_view soundName);
    // Stops every effect, then every music.
    void StopAll();
    // Gives every record a source on the repository (once) and copies its settings onto it.
    void UpdateSoundClips();
    // The first music record of that name, or null.
    Sound* FindMusic(std::string_view soundName);

    void OnCreated() override;

private:
    Sound* Find(std::string_view soundName);
    platform::AudioSource* SourceOf(Sound& sound) const;
    void Apply(Sound& sound, platform::AudioSource& source, bool isMusic) const;
};
