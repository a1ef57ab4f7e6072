/*
 * Finds sound records by name in two lists, effects and music, and drives the audio source tied to
 * each record. UpdateSoundClips pairs records with sources through SourceOf and copies the
 * settings over with Apply. A record that has no source yet is found by Play and Stop but stays
 * silent. The static calls go through the global manager and do nothing when it is null.
 */
#include "presentation/AudioManager.h"

#include "base/GlobalProperties.h"

#include <algorithm>

namespace {
// The pointer leads into the vector itself, so adding or removing records can leave it dangling;
// use it at once.
Sound* FirstNamed(std::vector<Sound>& list, std::string_view name) {
    const auto found =
        std::find_if(list.begin(), list.end(), [name](const Sound& s) { return s.name == name; });
    return found != list.end() ? &*found : nullptr;
}
} // namespace

void AudioManager::OnCreated() {
    UpdateSoundClips();
}

// An effect hides a music record of the same name here; FindMusic still reaches that one.
Sound* AudioManager::Find(std::string_view soundName) {
    Sound* effect = FirstNamed(fx, soundName);
    return effect != nullptr ? effect : FirstNamed(musics, soundName);
}

Sound* AudioManager::FindMusic(std::string_view soundName) {
    return FirstNamed(musics, soundName);
}

void AudioManager::PlayIfLoaded(std::string_view soundName, bool oneShot) {
    if (AudioManager* manager = GlobalProperties::AudioManager()) {
        manager->Play(soundName, oneShot);
    }
}

void AudioManager::StopIfLoaded(std::string_view soundName) {
    if (AudioManager* manager = GlobalProperties::AudioManager()) {
        manager->Stop(soundName);
    }
}

void AudioManager::Play(std::string_view soundName, bool oneShot) {
    if (Sound* effect = FirstNamed(fx, soundName)) {
        if (platform::AudioSource* source = effect->source.get()) {
            if (oneShot) {
                // Plays the clip last copied to the source, so a clip newly set in the record is
                // heard only after the next UpdateSoundClips. The record's delay plays no part.
                source->PlayOneShot(source->clip);
            } else {
                source->Play(effect->delay);
            }
        }
        // A matching effect ends the search even without a source, so music of the same name does
        // not start in its place.
        return;
    }
    if (Sound* music = FirstNamed(musics, soundName)) {
        if (platform::AudioSource* source = music->source.get()) {
            source->Play(music->delay);
        }
    }
}

void AudioManager::Stop(std::string_view soundName) {
    Sound* sound = Find(soundName);
    if (platform::AudioSource* source = sound != nullptr ? sound->source.get() : nullptr) {
        source->Stop();
    }
}

void AudioManager::StopAll() {
    for (auto* list : {&fx, &musics}) {
        for (Sound& sound : *list) {
            if (platform::AudioSource* source = sound.source.get()) {
                source->Stop();
            }
        }
    }
}

void AudioManager::UpdateSoundClips() {
    for (Sound& sound : fx) {
        if (platform::AudioSource* source = SourceOf(sound)) {
            Apply(sound, *source, false);
        }
    }
    for (Sound& sound : musics) {
        if (platform::AudioSource* source = SourceOf(sound)) {
            Apply(sound, *source, true);
        }
    }
}

// A null result tells UpdateSoundClips to skip the record: the repository is missing or destroyed,
// or the source sits on another object.
platform::AudioSource* AudioManager::SourceOf(Sound& sound) const {
    platform::GameObject* carrier = repository.get();
    if (carrier == nullptr || carrier->destroyed()) {
        return nullptr;
    }
    platform::AudioSource* own = sound.source.get();
    if (own == nullptr) {
        own = &carrier->AddComponent<platform::AudioSource>();
        // Remembered in the record so that the next pass reuses this source instead of adding
        // another.
        sound.source = own;
        return own;
    }
    // A source on another object than the repository keeps its old settings. Asking the source
    // for its object, not the repository for its sources, keeps this per-frame walk linear.
    return &own->gameObject() == carrier ? own : nullptr;
}

// Copies the record onto its source. A pitch of -1 stays -1 for an effect but becomes 0 for music.
void AudioManager::Apply(Sound& sound, platform::AudioSource& source, bool isMusic) const {
    // Both values must be read before the new clip is assigned, as the restart at the end depends
    // on them.
    const bool wasPlaying = source.isPlaying();
    const auto oldClip = source.clip;
    source.playOnAwake = false;
    source.clip = sound.clip;
    source.loop = sound.loop;
    source.volume = sound.volume;
    // Music never plays backwards: a negative (or NaN) pitch stands still instead.
    source.pitch = isMusic && !(sound.pitch >= 0) ? 0.0f : sound.pitch;
    if (sound.mixerGroup) {
        source.outputAudioMixerGroup = sound.mixerGroup;
    } else {
        source.outputAudioMixerGroup = isMusic ? musicMixerGroup : fxMixerGroup;
    }
    // Only a source that was playing restarts, and only for a different clip; restarting without
    // that test would begin the sound again on every pass. The record's delay is not passed on
    // here.
    if (wasPlaying && oldClip != sound.clip) {
        source.Play();
    }
}
