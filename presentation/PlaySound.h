#pragma once

#include "platform/audio.h"
#include "platform/component.h"

#include <memory>
#include <vector>

// Plays one of its own clips on the audio source of its object, without the audio manager.
class PlaySound : public platform::Component {
public:
    std::vector<std::shared_ptr<const platform::AudioClip>> soundClips;
    platform::Weak<platform::AudioSource> source;

    // Plays soundClips[index] on the object's source, after `delay` unscaled seconds when not 0.
    // Without a source, a clip or a clip at that index, nothing plays.
    void Play(int index, float delay);
};
