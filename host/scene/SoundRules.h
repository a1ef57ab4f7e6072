#pragma once

#include "platform/audio.h"

#include <string_view>

// How a host hears what the engine's audio system starts, the same on every host.
class SoundRules {
public:
    // Music, and the main voice of a looping source, sound until stopped; other voices (effects,
    // one-shots laid on top) to their end.
    static bool Continuous(const platform::AudioSource& source, const platform::AudioClip& clip);
    static bool IsMusic(std::string_view clip);
    // The linear gain of a source: its volume and its mixer group's attenuation in decibels.
    static float GainOf(const platform::AudioSource& source);
};
