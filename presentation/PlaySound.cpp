/*
 * Fetches the object's audio source again on each call, then gives it the chosen clip and starts
 * it.
 */
#include "presentation/PlaySound.h"

void PlaySound::Play(int index, float delay) {
    source = gameObject().GetComponent<platform::AudioSource>();
    platform::AudioSource* own = source.get();
    if (own == nullptr || soundClips.empty()) {
        return;
    }
    // This clip stays on the source when the index turns out to be unusable.
    own->clip = soundClips.front();
    if (index < 0 || static_cast<std::size_t>(index) >= soundClips.size() ||
        !soundClips[static_cast<std::size_t>(index)]) {
        return;
    }
    own->clip = soundClips[static_cast<std::size_t>(index)];
    if (delay != 0) {
        own->PlayDelayed(delay);
    } else {
        own->Play();
    }
}
