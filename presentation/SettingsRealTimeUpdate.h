#pragma once

#include "platform/component.h"
#include "platform/ui.h"

// Applies the volume and brightness sliders of one settings panel: each frame it compares them
// with the mixer and the main camera's picture and applies them where they differ (a slider
// moved, the language or the camera changed), so a change is heard and seen at once and an
// unchanged frame costs a comparison; the stored values come back on a reload.
class SettingsRealTimeUpdate : public platform::Component {
public:
    platform::Weak<platform::UISlider> sfx_en;
    platform::Weak<platform::UISlider> music_en;
    platform::Weak<platform::UISlider> brightness_en;
    platform::Weak<platform::UISlider> sfx_fa;
    platform::Weak<platform::UISlider> music_fa;
    platform::Weak<platform::UISlider> brightness_fa;
    float new_float_sfx = 1;
    float new_float_music = 1;
    float new_float_brightness = 0.5f;
    bool PPE_Enabled = true;

    // Loads the stored values into the component and both slider sets, then applies them.
    void ReloadSettings();
    // Reads the sliders of the current language and applies them to the mixer and the picture.
    void UpdateSettings();
    // Stops applying the brightness to the main camera's post-processing.
    void DisablePPE() { PPE_Enabled = false; }
    // Applies the brightness again.
    void EnablePPE() { PPE_Enabled = true; }

    void OnCreated() override;
    void OnFrame() override;

private:
    void ReadSliders();
    void Apply() const;
    // Whether the mixer and the picture already hold the values, so Apply would change nothing.
    bool Applied() const;
    bool VolumesApplied() const;
    bool BrightnessApplied() const;
    void ApplyVolumes() const;
    void ApplyBrightness() const;
};
