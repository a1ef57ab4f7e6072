/*
 * Judges whether a voice sounds until stopped, and folds a source's volume and decibels into one
 * factor.
 */
#include "host/scene/SoundRules.h"

#include <algorithm>
#include <cmath>

bool SoundRules::IsMusic(std::string_view clip) {
    return clip.starts_with("Music_");
}

bool SoundRules::Continuous(const platform::AudioSource& source, const platform::AudioClip& clip) {
    const bool mainVoice = source.clip.get() == &clip;
    return IsMusic(clip.name) || (mainVoice && source.loop);
}

float SoundRules::GainOf(const platform::AudioSource& source) {
    const float db = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->volumeDb() : 0;
    // Volume 0.5 at -20 dB gives 0.5 * 0.1 = 0.05; a negative volume counts as 0.
    return std::max(0.0f, source.volume) * std::pow(10.0f, db / 20);
}
