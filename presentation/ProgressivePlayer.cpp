/*
 * Steps through numbered music tracks, using currentIndex as the position and triggered as the
 * pending request. The first trigger starts layer one. A later one takes the loop off the current
 * layer, and OnFrame then checks until its source falls silent before starting the next.
 */
#include "presentation/ProgressivePlayer.h"

#include "base/GlobalProperties.h"
#include "presentation/AudioManager.h"

void ProgressivePlayer::OnFirstFrame() {
    for (int i = 0; i < kLayerCount; ++i) {
        // Track names count from 1 while the index counts from 0, so index 4 holds
        // "Music_Progressive5".
        trackList[static_cast<std::size_t>(i)] = "Music_Progressive" + std::to_string(i + 1);
    }
}

const std::string* ProgressivePlayer::CurrentTrack() const {
    // The index is -1 until the first Play, so Stop and Resume do nothing before then.
    if (currentIndex < 0 || currentIndex >= kLayerCount) {
        return nullptr;
    }
    return &trackList[static_cast<std::size_t>(currentIndex)];
}

Sound* ProgressivePlayer::CurrentRecord(AudioManager& manager) const {
    const std::string* track = CurrentTrack();
    return track != nullptr ? manager.FindMusic(*track) : nullptr;
}

void ProgressivePlayer::Play() {
    currentIndex = 0;
    AudioManager* manager = GlobalProperties::AudioManager();
    if (manager == nullptr) {
        return;
    }
    manager->Play("Music_Progressive1", false);
    if (Sound* first = manager->FindMusic("Music_Progressive1")) {
        // The loop flag is set on the sound's record, so UpdateSoundClips has to follow, as it
        // does after the flag is cleared below.
        first->loop = true;
    }
    manager->UpdateSoundClips();
}

void ProgressivePlayer::Stop() {
    AudioManager* manager = GlobalProperties::AudioManager();
    if (const std::string* track = CurrentTrack(); track != nullptr && manager != nullptr) {
        manager->Stop(*track);
    }
}

void ProgressivePlayer::Trigger() {
    triggered = true;
}

void ProgressivePlayer::Reset() {
    Stop();
    // Index 0 rather than -1 lets Resume play the first layer.
    currentIndex = 0;
}

void ProgressivePlayer::Resume() {
    AudioManager* manager = GlobalProperties::AudioManager();
    if (const std::string* track = CurrentTrack(); track != nullptr && manager != nullptr) {
        manager->Play(*track, false);
    }
}

void ProgressivePlayer::OnFrame() {
    if (!triggered) {
        return;
    }
    if (currentIndex == -1) {
        Play();
        // Starting the first layer uses up the trigger, so that layer loops until another one
        // comes.
        triggered = false;
        return;
    }
    if (AudioManager* manager = GlobalProperties::AudioManager()) {
        MoveWhenLayerEnds(*manager);
    }
}

void ProgressivePlayer::MoveWhenLayerEnds(AudioManager& manager) {
    Sound* layer = CurrentRecord(manager);
    if (layer == nullptr) {
        return;
    }
    // A looping clip would never end, and the move below waits for the source to stop.
    layer->loop = false;
    manager.UpdateSoundClips();
    if (const platform::AudioSource* source = layer->source.get();
        source != nullptr && source->isPlaying()) {
        return;
    }
    // The last layer has no successor, so index + 1 would run past the track list.
    if (currentIndex == kLayerCount - 1) {
        Stop();
        if (loop) {
            Reset();
            Play();
        }
        return;
    }
    manager.Play(trackList[static_cast<std::size_t>(currentIndex + 1)], false);
    // Stop works on currentIndex and so must run before the increment. From index 1, track 3
    // starts, track 2 stops and the index becomes 2.
    Stop();
    ++currentIndex;
    triggered = false;
}
