#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A recording: its name and its length in seconds at pitch 1.
struct AudioClip {
    std::string name;
    double length = 0;
};

class AudioMixer;

// An output of a mixer; its volume is the mixer parameter it names, in decibels.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter)
        : name(std::move(name)), volumeParameter(std::move(volumeParameter)), mixer_(mixer) {}

    const std::string name;
    const std::string volumeParameter;

    AudioMixer& audioMixer() const { return mixer_; }
    // The group's attenuation in decibels: its volume parameter, 0 when none is exposed.
    float volumeDb() const;

private:
    AudioMixer& mixer_;
};

// A mixer asset: named groups and the parameters it exposes to scripts.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    explicit AudioMixer(std::string name) : name(std::move(name)) {}

    const std::string name;

    // Creates a mixer; groups handed out keep it alive.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    // Adds a group whose volume is the parameter of that name, exposed at 0 dB.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, std::string volumeParameter);
    // Sets an exposed parameter; false (and nothing changes) when it is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    // The value of an exposed parameter, or nothing.
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, float, std::less<>> exposed_;
};

// Plays clips on its object: one main voice (Play, Stop, loop) and one-shots on top of it.
// Playback runs in unscaled time, so a paused game keeps its sounds going.
class AudioSource final : public Component {
public:
    // Delays given to Play are counted in samples of this rate.
    static constexpr double kReferenceRate = 44100;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    float volume = 1;
    // Playback speed; a negative pitch plays backwards at the same speed, 0 stands still.
    float pitch = 1;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Starts the clip from its beginning after delaySamples at the reference rate; restarts it
    // when it already plays. Does nothing without a clip.
    void Play(std::uint64_t delaySamples = 0);
    // Starts the clip after the given unscaled seconds.
    void PlayDelayed(double seconds);
    // Plays a clip once on top of whatever the source plays; no clip does nothing.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot);
    // Ends the main voice and every one-shot.
    void Stop();
    // Whether any voice is waiting for its delay or sounding.
    bool isPlaying() const { return main_.has_value() || !oneShots_.empty(); }
    // One-shots still sounding.
    std::size_t oneShotCount() const { return oneShots_.size(); }

    // Engine side: advances every voice by unscaled seconds; a non-looping voice that has
    // played its clip's length ends.
    void Advance(double seconds);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double delay = 0;
        double position = 0;
    };
    // Returns whether the voice still sounds after the given seconds.
    bool AdvanceVoice(Voice& voice, double seconds, bool looping) const;
    void StartMain(double delaySeconds);

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

// The engine's audio service: advances the playing sources each frame and reports what starts
// and stops, so a host can play or trace it.
class AudioSystem {
public:
    // A voice was started (or a one-shot laid on top); raised at the call, before any delay.
    Event<AudioSystem, const AudioSource&, const AudioClip&> started;
    // A sounding voice was cut by Stop, a restart or the source's destruction.
    Event<AudioSystem, const AudioSource&, const AudioClip&> stopped;
    // A non-looping voice played its clip to the end.
    Event<AudioSystem, const AudioSource&, const AudioClip&> ended;

    // Engine side: keeps advancing the source while it plays.
    void Track(AudioSource& source);
    // Engine side: advances the tracked sources by the frame's unscaled seconds.
    void Update(double unscaledDelta);

private:
    friend class AudioSource;
    void OnStarted(const AudioSource& source, const AudioClip& clip) const {
        started.Raise(source, clip);
    }
    void OnStopped(const AudioSource& source, const AudioClip& clip) const {
        stopped.Raise(source, clip);
    }
    void OnEnded(const AudioSource& source, const AudioClip& clip) const {
        ended.Raise(source, clip);
    }

    std::vector<Weak<AudioSource>> playing_;
};

} // namespace platform
