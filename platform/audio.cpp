/*
 * Models playback as timed voices and reports it through events; no sound is produced here.
 * StartMain and PlayOneShot create a voice, register the source with Track and raise started. Each
 * Update then moves the tracked sources through Advance, which drops finished voices and raises
 * ended, and afterwards forgets sources with no voice left. Mixer groups stand apart from this
 * path: they only look up their volume among the mixer's exposed values.
 */
#include "platform/audio.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Frame lengths of 1/60 s sum to whole seconds only in exact arithmetic.
constexpr double kEndTolerance = 1e-9;
} // namespace

float AudioMixerGroup::volumeDb() const {
    return mixer_.GetFloat(volumeParameter).value_or(0.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::make_shared<AudioMixer>(std::move(name));
}

// The mixer must already be owned by a shared_ptr, as Create arranges, because shared_from_this
// throws otherwise.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName,
                                                      std::string volumeParameter) {
    // A parameter that is already exposed keeps its current value, so groups naming the same one
    // share a volume.
    exposed_.try_emplace(volumeParameter, 0.0f);
    groups_.push_back(
        std::make_unique<AudioMixerGroup>(*this, std::move(groupName), std::move(volumeParameter)));
    // The group shares the mixer's ownership, so a group alone keeps its mixer alive.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), groups_.back().get());
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const auto found = exposed_.find(parameter);
    if (found == exposed_.end()) {
        return false;
    }
    found->second = value;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto found = exposed_.find(parameter);
    return found != exposed_.end() ? std::optional<float>(found->second) : std::nullopt;
}

void AudioSource::Play(std::uint64_t delaySamples) {
    // At the reference rate, 22050 samples become a delay of 0.5 seconds.
    StartMain(static_cast<double>(delaySamples) / kReferenceRate);
}

void AudioSource::PlayDelayed(double seconds) {
    StartMain(std::max(seconds, 0.0));
}

void AudioSource::StartMain(double delaySeconds) {
    if (!clip) {
        return;
    }
    AudioSystem& audio = Audio();
    // A restart reports the old clip while its voice still holds it, before the assignment below
    // replaces it.
    if (main_) {
        audio.OnStopped(*this, *main_->clip);
    }
    main_ = Voice{clip, delaySeconds, 0};
    audio.Track(*this);
    audio.OnStarted(*this, *clip);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot) {
    if (!shot) {
        return;
    }
    // Taken before the move below empties the pointer.
    const AudioClip& played = *shot;
    oneShots_.push_back(Voice{std::move(shot), 0, 0});
    Audio().Track(*this);
    Audio().OnStarted(*this, played);
}

void AudioSource::Stop() {
    // Clips are copied out and the voices cleared before any event is raised, so a handler sees a
    // silent source and a voice it starts is not wiped.
    std::vector<std::shared_ptr<const AudioClip>> cut;
    if (main_) {
        cut.push_back(main_->clip);
    }
    for (const Voice& shot : oneShots_) {
        cut.push_back(shot.clip);
    }
    main_.reset();
    oneShots_.clear();
    for (const auto& voice : cut) {
        Audio().OnStopped(*this, *voice);
    }
}

bool AudioSource::AdvanceVoice(Voice& voice, double seconds, bool looping) const {
    // Only the part of the frame left after the delay moves the voice: with 0.01 s of delay in a
    // 0.03 s frame, it plays 0.02 s, or 0.04 s of clip at pitch 2.
    const double waited = std::min(voice.delay, seconds);
    voice.delay -= waited;
    voice.position += (seconds - waited) * std::abs(static_cast<double>(pitch));
    const double length = voice.clip->length;
    if (voice.position < length - kEndTolerance) {
        return true;
    }
    if (!looping) {
        return false;
    }
    // Keeps the overshoot so loops stay in time: 2.03 in a 2 s clip continues at 0.03. A zero
    // length is skipped because fmod would give NaN.
    if (length > 0) {
        voice.position = std::fmod(voice.position, length);
    }
    return true;
}

void AudioSource::Advance(double seconds) {
    std::vector<std::shared_ptr<const AudioClip>> finished;
    if (main_ && !AdvanceVoice(*main_, seconds, loop)) {
        finished.push_back(main_->clip);
        main_.reset();
    }
    // The predicate also advances each shot, so it must run exactly once per voice.
    std::erase_if(oneShots_, [&](Voice& shot) {
        if (AdvanceVoice(shot, seconds, false)) {
            return false;
        }
        finished.push_back(shot.clip);
        return true;
    });
    for (const auto& voice : finished) {
        Audio().OnEnded(*this, *voice);
    }
}

void AudioSource::OnCreated() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDestroyed() {
    Stop();
}

void AudioSystem::Track(AudioSource& source) {
    // A second entry for the same source would advance it twice per frame.
    const bool known = std::any_of(playing_.begin(), playing_.end(),
                                   [&source](const auto& s) { return s.get() == &source; });
    if (!known) {
        playing_.emplace_back(source);
    }
}

void AudioSystem::Update(double unscaledDelta) {
    // Handlers of `ended` may start sources; those join past `count` and wait for next frame.
    const std::size_t count = playing_.size();
    // Indexing survives the list growing when a handler calls Track; erasing waits until after the
    // loop so positions do not shift.
    for (std::size_t i = 0; i < count; ++i) {
        if (AudioSource* source = playing_[i].get()) {
            source->Advance(unscaledDelta);
        }
    }
    std::erase_if(playing_, [](const auto& s) { return !s || !s->isPlaying(); });
}

} // namespace platform
