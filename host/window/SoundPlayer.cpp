/*
 * Turns the audio system's start, stop and end events into voices on mixer channels. Start asks
 * SoundOf for the clip's sound, which is loaded or synthesised on first use and then kept by name,
 * and records a voice; Update ages the voices and follows the volume of the continuous ones; End
 * cuts those. Voices are recorded even when no device is open, with a channel of -1, so the
 * bookkeeping runs the same way in silence.
 */
#include "host/window/SoundPlayer.h"

#include "host/scene/SoundRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kRate = 44100;
// When all 32 are busy the mixer returns -1 for a new sound, and its voice is kept silent.
constexpr int kChannels = 32;
constexpr int kBytesPerSample = sizeof(float);
constexpr double kBlipSeconds = 0.25;
// Every tone's frequency is a whole number of hertz and its swell 0.2 Hz, so ten seconds hold
// whole periods of all of them and the loop joins without a click.
constexpr double kLoopSeconds = 10;
constexpr double kTwoPi = 2 * std::numbers::pi;

// FNV-1a, written out because std::hash may differ between libraries; this way a clip's name gives
// the same tone everywhere.
std::uint32_t HashOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return hash;
}

// Music lands on 110 to 219 Hz, other loops on 90 to 179 and effects on 300 to 899, so the three
// kinds stay apart by ear.
double FrequencyOf(const std::string& clip, bool continuous) {
    const std::uint32_t hash = HashOf(clip);
    return SoundRules::IsMusic(clip) ? 110 + hash % 110
           : continuous              ? 90 + hash % 90
                                     : 300 + hash % 600;
}

// The 5 ms attack avoids a click at the start; by 0.25 s the decay has reached exp(-3), about 5%.
double Blip(double f, double t) {
    const double attack = std::min(1.0, t / 0.005);
    return 0.3 * attack * std::exp(-t * 12) * std::sin(kTwoPi * f * t);
}

// The 1.5 f partial may fall on half a hertz and still fits the loop: f = 111 gives 166.5 Hz, 1665
// whole periods in ten seconds.
double Chord(double f, double t, bool music) {
    const double swell = 0.75 + 0.25 * std::sin(kTwoPi * 0.2 * t);
    const double tone = music ? std::sin(kTwoPi * f * t) + 0.6 * std::sin(kTwoPi * 1.5 * f * t) +
                                    0.4 * std::sin(kTwoPi * 2 * f * t)
                              : std::sin(kTwoPi * f * t);
    return 0.04 * swell * tone;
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
    // The mixer converts each WAV file to this format once, as it loads it; the tones are
    // made in it.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 1, 1024, nullptr, 0) != 0) {
        why_ = Mix_GetError();
        // The destructor shuts audio down only when `opened_` is set, so a failure here must undo
        // the subsystem's start itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    opened_ = true;
}

// The order matters: no event may start a voice during teardown, channels must halt before the
// samples they read are freed, and chunks must be freed before the mixer closes.
SoundPlayer::~SoundPlayer() {
    subscriptions_.clear();
    if (opened_) {
        Mix_HaltChannel(-1);
        sounds_.clear();
        Mix_CloseAudio();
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
    return SoundRules::GainOf(source);
}

// Gains outside 0 to 1 are clamped first: 0.5 gives 64, and 2 gives 128.
int SoundPlayer::MixerVolumeOf(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::vector<float> SoundPlayer::ToneOf(const std::string& clip, bool continuous) {
    const double f = FrequencyOf(clip, continuous);
    const auto count = static_cast<std::size_t>((continuous ? kLoopSeconds : kBlipSeconds) * kRate);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        samples[i] =
            static_cast<float>(continuous ? Chord(f, t, SoundRules::IsMusic(clip)) : Blip(f, t));
    }
    return samples;
}

// The entry is stored even if no chunk could be made, so a failure is not retried on every start.
// The returned pointer stays good because map entries do not move when others are added.
const SoundPlayer::Sound* SoundPlayer::SoundOf(const std::string& clip, bool continuous) {
    if (!opened_) {
        return nullptr;
    }
    if (const auto loaded = sounds_.find(clip); loaded != sounds_.end()) {
        return &loaded->second;
    }
    Sound sound;
    if (const auto file = assets_.FindSound(clip)) {
        sound.chunk.reset(Mix_LoadWAV(file->c_str()));
    }
    if (!sound.chunk) {
        // Reached both when the manifest has no file and when the file fails to load. The chunk
        // only points at these samples, so `tone` must live as long as it does.
        sound.tone = ToneOf(clip, continuous);
        sound.chunk.reset(
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.tone.data()),
                              static_cast<Uint32>(sound.tone.size() * kBytesPerSample)));
    }
    if (sound.chunk) {
        // Four bytes a sample in mono: 176400 bytes are one second.
        sound.seconds = static_cast<double>(sound.chunk->alen) / (kBytesPerSample * kRate);
    }
    // Moving the vector keeps its buffer's address, so the chunk's pointer into the tone survives
    // the move into the map.
    return &sounds_.emplace(clip, std::move(sound)).first->second;
}

void SoundPlayer::Start(const platform::AudioSource& source, const platform::AudioClip& clip) {
    Voice voice;
    voice.source = &source;
    voice.clip = clip.name;
    voice.continuous = SoundRules::Continuous(source, clip);
    const Sound* sound = SoundOf(clip.name, voice.continuous);
    // Without a playable sound an effect's voice still lasts as long as a blip, or less if its
    // clip is shorter.
    const double played = sound != nullptr && sound->chunk ? sound->seconds : kBlipSeconds;
    voice.length = voice.continuous ? 0 : std::min(clip.length, played);
    voice.gain = GainOf(source);
    if (sound != nullptr && sound->chunk) {
        // Rounded up to whole milliseconds so the time limit does not cut the effect early; -1
        // sets no limit.
        const int ticks = voice.continuous ? -1 : static_cast<int>(std::ceil(voice.length * 1000));
        voice.channel =
            Mix_PlayChannelTimed(-1, sound->chunk.get(), voice.continuous ? -1 : 0, ticks);
        if (voice.channel >= 0) {
            // A channel keeps the volume of its previous voice, so each new voice sets its own.
            Mix_Volume(voice.channel, MixerVolumeOf(voice.gain));
        }
    }
    voices_.push_back(std::move(voice));
}

// Removes one matching voice per event, so a source that started the same loop twice needs two
// events to end both.
void SoundPlayer::End(const platform::AudioSource& source, const platform::AudioClip& clip) {
    // Effects end by themselves and may be gone already; only endless voices are cut.
    const auto found = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& voice) {
        return voice.continuous && voice.source == &source && voice.clip == clip.name;
    });
    if (found == voices_.end()) {
        return;
    }
    if (found->channel >= 0) {
        Mix_HaltChannel(found->channel);
    }
    voices_.erase(found);
}

// An effect's channel is never touched after its start: once it has played out, the mixer may
// have given it to another voice.
void SoundPlayer::Update(double seconds) {
    for (Voice& voice : voices_) {
        voice.time += seconds;
        if (voice.continuous) {
            // Reads through the stored pointer, so a source must stay alive until its continuous
            // voice has been ended.
            voice.gain = GainOf(*voice.source);
            if (voice.channel >= 0) {
                Mix_Volume(voice.channel, MixerVolumeOf(voice.gain));
            }
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.continuous && v.time >= v.length; });
}
