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

// A WAV file's samples as the device takes them: 32-bit float, mono, 44.1 kHz.
std::shared_ptr<const std::vector<float>> ReadWav(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &data, &bytes) == nullptr) {
        return nullptr;
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, kRate) <
        0) {
        SDL_FreeWAV(data);
        return nullptr;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) *
                              static_cast<std::size_t>(std::max(1, convert.len_mult)));
    std::copy(data, data + bytes, buffer.begin());
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(bytes);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        return nullptr;
    }
    const auto* first = reinterpret_cast<const float*>(buffer.data());
    const std::size_t count =
        static_cast<std::size_t>(convert.needed != 0 ? convert.len_cvt : convert.len) /
        sizeof(float);
    return std::make_shared<const std::vector<float>>(first, first + count);
}

double Sampled(const SoundPlayer::Voice& voice) {
    const auto& samples = *voice.samples;
    auto index = static_cast<std::size_t>(voice.time * kRate);
    if (voice.continuous) {
        index %= samples.size();
    }
    return index < samples.size() ? samples[index] : 0.0;
}

} // namespace

SoundPlayer::SoundPlayer(bool mute, AssetManifest assets) : assets_(std::move(assets)) {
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
    voice.samples = SamplesOf(clip.name);
    const double fileLength =
        voice.samples ? static_cast<double>(voice.samples->size()) / kRate : kBlipSeconds;
    voice.length = voice.continuous ? 0 : std::min(clip.length, fileLength);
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

std::shared_ptr<const std::vector<float>> SoundPlayer::SamplesOf(const std::string& clip) {
    const auto cached = samples_.find(clip);
    if (cached != samples_.end()) {
        return cached->second;
    }
    const auto file = assets_.FindSound(clip);
    auto samples = file ? ReadWav(*file) : nullptr;
    samples_.emplace(clip, samples);
    return samples;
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
            const double sample = voice.samples && !voice.samples->empty() ? Sampled(voice)
                                  : voice.continuous                       ? Loop(voice)
                                                                           : Blip(voice);
            samples[i] += static_cast<float>(sample * voice.gain);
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
