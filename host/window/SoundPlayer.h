#pragma once

#include "host/scene/AssetManifest.h"
#include "platform/audio.h"
#include "platform/event.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Plays every sound the game starts through SDL_mixer, until it stops or ends: the sound's WAV
// file from the asset manifest (music and looping effects loop it), else a tone made from the
// clip's name (a short one for an effect, a soft endless chord for music and loops). Each voice
// plays on a mixer channel of its own at its source's volume through its mixer group's
// attenuation, followed every frame.
class SoundPlayer {
public:
    // Opens the default audio device through the mixer; without one, or with `mute`, the player
    // keeps its voices silently (`opened()` is false) and `why` tells the reason.
    explicit SoundPlayer(bool mute, AssetManifest assets = {});
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    bool opened() const { return opened_; }
    const std::string& why() const { return why_; }

    // Listens to the engine's sounds; the audio system must outlive the subscriptions, which
    // end with Detach or the player.
    void Attach(platform::AudioSystem& audio);
    void Detach() { subscriptions_.clear(); }
    // Follows the sources' volumes and lets effects that have played out go; called once per
    // frame with the real seconds since the last call.
    void Update(double seconds);

    // A voice sounding now: what it plays, for how long (0: until stopped) and how loud.
    struct Voice {
        const platform::AudioSource* source = nullptr;
        std::string clip;
        bool continuous = false;
        double length = 0;
        double time = 0;
        float gain = 0;
        // Its mixer channel, or -1 while silent.
        int channel = -1;
    };
    const std::vector<Voice>& voices() const { return voices_; }
    // The linear gain of a source: its volume and its group's attenuation in decibels.
    static float GainOf(const platform::AudioSource& source);
    // The mixer's volume (0..128) for a linear gain.
    static int MixerVolumeOf(float gain);
    // The tone for a clip without a file, mono at 44.1 kHz: a decaying blip for an effect; for
    // music and loops a chord or hum whose end runs seamlessly into its start.
    static std::vector<float> ToneOf(const std::string& clip, bool continuous);

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    // A sound ready for the mixer and the samples it plays from (a tone's own buffer).
    struct Sound {
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        std::vector<float> tone;
        double seconds = 0;
    };

    void Start(const platform::AudioSource& source, const platform::AudioClip& clip);
    void End(const platform::AudioSource& source, const platform::AudioClip& clip);
    // The clip's sound, loaded once: its file, else its tone; null while silent.
    const Sound* SoundOf(const std::string& clip, bool continuous);

    bool opened_ = false;
    std::string why_;
    std::vector<Voice> voices_;
    std::vector<platform::Subscription> subscriptions_;
    AssetManifest assets_;
    std::map<std::string, Sound> sounds_;
};
