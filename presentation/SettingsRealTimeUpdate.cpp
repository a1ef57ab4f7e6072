/*
 * Carries slider values to the audio mixer and the main camera's exposure. Each frame the sliders
 * of the current language are read into the new_float fields, which are then compared with the
 * live mixer and camera state and applied on a difference. A reload runs the other way first, from
 * the stored values to the fields and sliders, and then takes the same read-and-apply path. The
 * checks and the apply methods mirror each other, so a change to one needs the same change in the
 * other.
 */
#include "presentation/SettingsRealTimeUpdate.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "platform/postfx.h"
#include "presentation/AudioManager.h"
#include "presentation/SettingsPreferences.h"

#include <optional>
#include <string_view>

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
    // Without the slider the value keeps what it held, such as the stored setting from the last
    // reload.
    if (const platform::UISlider* s = slider.get()) {
        value = s->value();
    }
}

void SetVolume(const std::shared_ptr<platform::AudioMixerGroup>& group, const char* parameter,
               float value) {
    if (group) {
        // The slider value is shifted, not scaled: 60 gives 5 dB and 0 gives -55 dB.
        group->audioMixer().SetFloat(parameter, value - kVolumeOffsetDb);
    }
}

// Whether SetVolume would leave the group as it is.
bool VolumeIs(const std::shared_ptr<platform::AudioMixerGroup>& group, const char* parameter,
              float value) {
    if (!group) {
        return true;
    }
    const std::optional<float> db = group->audioMixer().GetFloat(parameter);
    // A parameter the mixer cannot report counts as applied; otherwise Apply would run again every
    // frame. The exact comparison relies on the same subtraction as in SetVolume.
    return !db || *db == value - kVolumeOffsetDb;
}

platform::PostProcessStack* MainCameraStack() {
    // Looked up on each call instead of being kept, so a change of main camera is noticed.
    const platform::Camera* camera = platform::Camera::main();
    return camera != nullptr ? camera->gameObject().GetComponent<platform::PostProcessStack>()
                             : nullptr;
}
} // namespace

void SettingsRealTimeUpdate::OnCreated() {
    ReloadSettings();
}

void SettingsRealTimeUpdate::OnFrame() {
    ReadSliders();
    if (!Applied()) {
        Apply();
    }
}

void SettingsRealTimeUpdate::ReloadSettings() {
    const SettingsPreferences::Values stored = SettingsPreferences::Stored();
    new_float_sfx = stored.sfx;
    new_float_music = stored.music;
    new_float_brightness = stored.brightness;
    // Both languages' sliders are set before UpdateSettings, which reads the current language's
    // sliders back into the fields; one left at its old position would overwrite the stored value.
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
    Apply();
}

void SettingsRealTimeUpdate::Apply() const {
    ApplyVolumes();
    if (PPE_Enabled) {
        ApplyBrightness();
    }
}

// The manager keeps its sources in step with its records itself (on creation and after each
// change it is told of), so the re-sync ApplyVolumes adds changes nothing while the volumes hold.
bool SettingsRealTimeUpdate::Applied() const {
    // With post-processing turned off the brightness is left out here too, since Apply would not
    // remove a difference and would be called every frame.
    return VolumesApplied() && (!PPE_Enabled || BrightnessApplied());
}

void SettingsRealTimeUpdate::ReadSliders() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    // Without a controller the language is empty and matches neither branch, so the fields keep
    // their values.
    const std::string_view language =
        controller != nullptr ? std::string_view(controller->Language) : std::string_view();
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
    // Having no manager means there is nothing to apply, and VolumesApplied reports true for the
    // same case.
    if (manager == nullptr) {
        return;
    }
    SetVolume(manager->fxMixerGroup, "SFX", new_float_sfx);
    SetVolume(manager->musicMixerGroup, "Music", new_float_music);
    manager->UpdateSoundClips();
}

bool SettingsRealTimeUpdate::VolumesApplied() const {
    const AudioManager* manager = GlobalProperties::AudioManager();
    return manager == nullptr || (VolumeIs(manager->fxMixerGroup, "SFX", new_float_sfx) &&
                                  VolumeIs(manager->musicMixerGroup, "Music", new_float_music));
}

void SettingsRealTimeUpdate::ApplyBrightness() const {
    platform::PostProcessStack* stack = MainCameraStack();
    if (stack == nullptr) {
        return;
    }
    // Enabled before the profile is checked, because BrightnessApplied demands an enabled stack
    // even when there is no color grading to change.
    stack->enabled = true;
    if (!stack->profile || !stack->profile->colorGrading) {
        return;
    }
    // The grading is copied, changed and put back whole, so its other values survive. A brightness
    // of 0.5 gives an exposure of 1.5.
    platform::ColorGrading grading = *stack->profile->colorGrading;
    grading.postExposure = new_float_brightness * kExposureStops;
    stack->profile->colorGrading = grading;
}

bool SettingsRealTimeUpdate::BrightnessApplied() const {
    const platform::PostProcessStack* stack = MainCameraStack();
    if (stack == nullptr) {
        return true;
    }
    if (!stack->enabled) {
        return false;
    }
    // A missing profile or grading counts as applied, as ApplyBrightness has nothing to write
    // there. The product is formed as it is there, so the exact comparison can hold.
    return !stack->profile || !stack->profile->colorGrading ||
           stack->profile->colorGrading->postExposure == new_float_brightness * kExposureStops;
}
