#include "presentation/SettingsRealTimeUpdate.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "platform/postfx.h"
#include "presentation/AudioManager.h"
#include "presentation/SettingsPreferences.h"

namespace {
// A slider at 55 leaves the mixer at 0 dB.
constexpr float kVolumeOffsetDb = 55;
// The brightness slider's 0..1 spans three stops of exposure.
constexpr float kExposureStops = 3;

void SetSlider(const platform::Weak<platform::UISlider>& slider, float value) {
    if (platform::UISlider* s = slider.get()) {
        s->SetValue(value);
    }
}

void ReadSlider(const platform::Weak<platform::UISlider>& slider, float& value) {
    if (const platform::UISlider* s = slider.get()) {
        value = s->value();
    }
}

void SetVolume(const std::shared_ptr<platform::AudioMixerGroup>& group, const char* parameter,
               float value) {
    if (group) {
        group->audioMixer().SetFloat(parameter, value - kVolumeOffsetDb);
    }
}
} // namespace

void SettingsRealTimeUpdate::OnCreated() {
    ReloadSettings();
}

void SettingsRealTimeUpdate::OnFrame() {
    UpdateSettings();
}

void SettingsRealTimeUpdate::ReloadSettings() {
    const SettingsPreferences::Values stored = SettingsPreferences::Stored();
    new_float_sfx = stored.sfx;
    new_float_music = stored.music;
    new_float_brightness = stored.brightness;
    SetSlider(sfx_en, new_float_sfx);
    SetSlider(sfx_fa, new_float_sfx);
    SetSlider(music_en, new_float_music);
    SetSlider(music_fa, new_float_music);
    SetSlider(brightness_en, new_float_brightness);
    SetSlider(brightness_fa, new_float_brightness);
    UpdateSettings();
}

void SettingsRealTimeUpdate::UpdateSettings() {
    ReadSliders();
    ApplyVolumes();
    if (PPE_Enabled) {
        ApplyBrightness();
    }
}

void SettingsRealTimeUpdate::ReadSliders() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    const std::string language = controller != nullptr ? controller->Language : "";
    if (language == "EN") {
        ReadSlider(sfx_en, new_float_sfx);
        ReadSlider(music_en, new_float_music);
        ReadSlider(brightness_en, new_float_brightness);
    } else if (language == "FA") {
        ReadSlider(sfx_fa, new_float_sfx);
        ReadSlider(music_fa, new_float_music);
        ReadSlider(brightness_fa, new_float_brightness);
    }
}

void SettingsRealTimeUpdate::ApplyVolumes() const {
    AudioManager* manager = GlobalProperties::AudioManager();
    if (manager == nullptr) {
        return;
    }
    SetVolume(manager->fxMixerGroup, "SFX", new_float_sfx);
    SetVolume(manager->musicMixerGroup, "Music", new_float_music);
    manager->UpdateSoundClips();
}

void SettingsRealTimeUpdate::ApplyBrightness() const {
    const platform::Camera* camera = platform::Camera::main();
    auto* stack = camera != nullptr
                      ? camera->gameObject().GetComponent<platform::PostProcessStack>()
                      : nullptr;
    if (stack == nullptr) {
        return;
    }
    stack->enabled = true;
    if (!stack->profile || !stack->profile->colorGrading) {
        return;
    }
    platform::ColorGrading grading = *stack->profile->colorGrading;
    grading.postExposure = new_float_brightness * kExposureStops;
    stack->profile->colorGrading = grading;
}
