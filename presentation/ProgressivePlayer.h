#pragma once

#include "platform/component.h"

#include <array>
#include <string>

class AudioManager;
struct Sound;

// Plays five music layers through the audio manager: a trigger lets the current layer finish
// its clip, then moves to the next.
class ProgressivePlayer : public platform::Component {
public:
    static constexpr int kLayerCount = 5;

    std::array<std::string, kLayerCount> trackList;
    int currentIndex = -1;
    // After the last layer, start again from the first.
    bool loop = false;
    bool triggered = false;

    // Starts the first layer, looping until the first trigger.
    void Play();
    // Stops the current layer.
    void Stop();
    // Requests the move to the next layer once the current one has finished.
    void Trigger();
    // Stops the current layer and goes back to the first.
    void Reset();
    // Plays the current layer again.
    void Resume();

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void MoveWhenLayerEnds(AudioManager& manager);
    const std::string* CurrentTrack() const;
    Sound* CurrentRecord(AudioManager& manager) const;
};
