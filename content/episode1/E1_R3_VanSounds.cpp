/*
 * Translates animation event names into starting or stopping the van's sounds through the audio
 * manager. The driving sound is started only when the manager's sound list shows it is not
 * playing, so a repeated event does not start it again.
 */
#include "content/episode1/E1_R3_VanSounds.h"

#include "base/GlobalProperties.h"
#include "presentation/AudioManager.h"

#include <algorithm>

namespace {
constexpr std::string_view kCar = "FX_Car";

void Play(std::string_view sound) {
    AudioManager::PlayIfLoaded(sound, false);
}

bool CarPlaying(const AudioManager& audio) {
    return std::any_of(audio.fx.begin(), audio.fx.end(), [](const Sound& sound) {
        // A listed sound may have no source yet, so the pointer is tested before it is asked
        // whether it plays.
        const platform::AudioSource* source = sound.source.get();
        return sound.name == kCar && source != nullptr && source->isPlaying();
    });
}
} // namespace

void E1_R3_VanSounds::OnDrive() {
    // The manager is tested first because CarPlaying takes it by reference.
    if (AudioManager* audio = GlobalProperties::AudioManager(); audio && !CarPlaying(*audio)) {
        audio->Play(kCar, false);
    }
}

void E1_R3_VanSounds::OnStopCar() {
    AudioManager::StopIfLoaded(kCar);
}

void E1_R3_VanSounds::OnOpenCarDoor() {
    Play("FX_CarDoor");
}

void E1_R3_VanSounds::OnStartCar() {
    Play("FX_CarStart");
}

bool E1_R3_VanSounds::ReceiveAnimationEvent(std::string_view functionName) {
    if (functionName == "OnDrive") {
        OnDrive();
    } else if (functionName == "OnStopCar") {
        OnStopCar();
    } else if (functionName == "OnOpenCarDoor") {
        OnOpenCarDoor();
    } else if (functionName == "OnStartCar") {
        OnStartCar();
    } else {
        // An unknown name is reported as not handled, and no sound changes.
        return false;
    }
    return true;
}
