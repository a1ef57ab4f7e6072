#include "host/window/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr double kBlipSeconds = 0.25;
constexpr double kFadeInSeconds = 0.5;
constexpr double kTwoPi = 2 * std::numbers::pi;

std::uint32_t HashOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return hash;
}

bool IsMusic(const std::string& clip) {
    return clip.starts_with("Music_");
}

// A decaying tone for an effect.
double Blip(const SoundPlayer::Voice& voice) {
    const double attack = std::min(1.0, voice.time / 0.005);
    return 0.3 * attack * std::exp(-voice.time * 12) *
           std::sin(kTwoPi * voice.frequency * voice.time);
}

// A soft chord (music) or hum (a looping effect) that swells slowly.
double Loop(const SoundPlayer::Voice& voice) {
    const double f = voice.frequency;
    const double t = voice.time;
    const double fadeIn = std::min(1.0, t / kFadeInSeconds);
    const double swell = 0.75 + 0.25 * std::sin(kTwoPi * 0.2 * t);
    const double tone = IsMusic(voice.clip)
                            ? std::sin(kTwoPi * f * t) + 0.6 * std::sin(kTwoPi * 1.5 * f * t) +
                                  0.4 * std::sin(kTwoPi * 2 * f * t)
                            : std::sin(kTwoPi * f * t);
    return 0.04 * fadeIn * swell * tone;
}

class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) {
            SDL_LockAudioDevice(device_);
        }
    }
    ~DeviceLock() {
        if (device_ != 0) {
            SDL_UnlockAudioDevice(device_);
        }
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

} // namespace

SoundPlayer::SoundPlayer(bool mute) {
    if (mute) {
        why_ = "muted";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why_ = SDL_GetError();
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SoundPlayer::Callback;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        why_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    subscriptions_.clear();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundPlayer::Attach(platform::AudioSystem& audio) {
    subscriptions_.push_back(
        audio.started.Subscribe([this](const platform::AudioSource& source,
                                       const platform::AudioClip& clip) { Start(source, clip); }));
    auto end = [this](const platform::AudioSource& source, const platform::AudioClip& clip) {
        End(source, clip);
    };
    subscriptions_.push_back(audio.stopped.Subscribe(end));
    subscriptions_.push_back(audio.ended.Subscribe(end));
}

float SoundPlayer::GainOf(const platform::AudioSource& source) {
    const float db = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->volumeDb() : 0;
    return std::max(0.0f, source.volume) * std::pow(10.0f, db / 20);
}

void SoundPlayer::Start(const platform::AudioSource& source, const platform::AudioClip& clip) {
    Voice voice;
    voice.source = &source;
    voice.clip = clip.name;
    // The main voice loops with its source; music plays until it ends or is stopped.
    const bool mainVoice = source.clip.get() == &clip;
    voice.continuous = IsMusic(clip.name) || (mainVoice && source.loop);
    voice.length = voice.continuous ? 0 : std::min(clip.length, kBlipSeconds);
    const std::uint32_t hash = HashOf(clip.name);
    voice.frequency = IsMusic(clip.name) ? 110 + hash % 110
                      : voice.continuous ? 90 + hash % 90
                                         : 300 + hash % 600;
    voice.gain = GainOf(source);
    const DeviceLock lock(device_);
    voices_.push_back(std::move(voice));
}

void SoundPlayer::End(const platform::AudioSource& source, const platform::AudioClip& clip) {
    // Effects' tones end by themselves and may be gone already; only endless voices are cut.
    const DeviceLock lock(device_);
    const auto found = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& voice) {
        return voice.continuous && voice.source == &source && voice.clip == clip.name;
    });
    if (found != voices_.end()) {
        voices_.erase(found);
    }
}

void SoundPlayer::Update() {
    const DeviceLock lock(device_);
    for (Voice& voice : voices_) {
        if (voice.continuous) {
            voice.gain = GainOf(*voice.source);
        }
    }
}

std::vector<SoundPlayer::Voice> SoundPlayer::voices() const {
    const DeviceLock lock(device_);
    return voices_;
}

void SoundPlayer::Mix(float* samples, int count) {
    std::fill(samples, samples + count, 0.0f);
    for (Voice& voice : voices_) {
        for (int i = 0; i < count; ++i) {
            samples[i] +=
                static_cast<float>((voice.continuous ? Loop(voice) : Blip(voice)) * voice.gain);
            voice.time += 1.0 / kRate;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.continuous && v.time >= v.length; });
    for (int i = 0; i < count; ++i) {
        samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
    }
}

void SoundPlayer::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SoundPlayer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}
