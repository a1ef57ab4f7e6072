#pragma once

#include "host/window/AssetManifest.h"
#include "platform/audio.h"
#include "platform/event.h"

#include <SDL.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Plays every sound the game starts through SDL audio, until it stops or ends: the sound's WAV
// file from the asset manifest (music and looping effects loop it), else a tone made from the
// clip's name (a short one for an effect, a soft endless chord for music and loops). Each voice
// is heard at its source's volume through its mixer group's attenuation, followed every frame.
class SoundPlayer {
public:
    // Opens the default audio device; without one, or with `mute`, the player stays silent
    // (`opened()` is false) and `why` tells the reason.
    explicit SoundPlayer(bool mute, AssetManifest assets = {});
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    bool opened() const { return device_ != 0; }
    const std::string& why() const { return why_; }

    // Listens to the engine's sounds; the audio system must outlive the subscriptions, which
    // end with Detach or the player.
    void Attach(platform::AudioSystem& audio);
    void Detach() { subscriptions_.clear(); }
    // Follows the sources' volumes; called once per frame.
    void Update();

    // A voice's sound as the device hears it: samples at 44.1 kHz, for tests.
    struct Voice {
        const platform::AudioSource* source = nullptr;
        std::string clip;
        bool continuous = false;
        double length = 0;
        double frequency = 0;
        double time = 0;
        float gain = 0;
        // The file's samples at 44.1 kHz, or null for a tone.
        std::shared_ptr<const std::vector<float>> samples;
    };
    // The voices sounding now.
    std::vector<Voice> voices() const;
    // Mixes the next samples of the voices into mono samples (the device's callback does this).
    void Mix(float* samples, int count);
    // The linear gain of a source: its volume and its group's attenuation in decibels.
    static float GainOf(const platform::AudioSource& source);

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    void Start(const platform::AudioSource& source, const platform::AudioClip& clip);
    void End(const platform::AudioSource& source, const platform::AudioClip& clip);
    // The sound file's samples, read once; null without a readable file.
    std::shared_ptr<const std::vector<float>> SamplesOf(const std::string& clip);

    SDL_AudioDeviceID device_ = 0;
    std::string why_;
    std::vector<Voice> voices_;
    std::vector<platform::Subscription> subscriptions_;
    AssetManifest assets_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> samples_;
};
