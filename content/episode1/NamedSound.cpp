/*
 * Passes sound names on to the audio manager, which is looked up on each call, so a request made
 * while there is none is dropped, not queued.
 */
#include "content/episode1/NamedSound.h"

#include "core/base/GlobalProperties.h"
#include "presentation/AudioManager.h"

void PlayNamedSound(std::string_view soundName) {
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        audio->Play(soundName, false);
    }
}

void StopNamedSound(std::string_view soundName) {
    if (AudioManager* audio = GlobalProperties::AudioManager()) {
        audio->Stop(soundName);
    }
}
