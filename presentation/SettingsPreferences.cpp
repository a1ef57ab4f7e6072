#include "presentation/SettingsPreferences.h"

#include "platform/engine.h"
#include "platform/ui.h"

namespace {
struct SettingDefault {
    const char* key;
    float value;
};
constexpr SettingDefault kSettingDefaults[] = {{SettingsPreferences::kSfxKey, 60.0f},
                                               {SettingsPreferences::kMusicKey, 60.0f},
                                               {SettingsPreferences::kBrightnessKey, 0.5f}};

struct SliderBinding {
    const char* slider;
    const char* key;
};
constexpr SliderBinding kSliders[] = {{"FXSlider", SettingsPreferences::kSfxKey},
                                      {"FXSlider_FA", SettingsPreferences::kSfxKey},
                                      {"MusicSlider", SettingsPreferences::kMusicKey},
                                      {"MusicSlider_FA", SettingsPreferences::kMusicKey},
                                      {"BrightnessSlider", SettingsPreferences::kBrightnessKey},
                                      {"BrightnessSlider_FA", SettingsPreferences::kBrightnessKey}};
} // namespace

void SettingsPreferences::StoreDefaultsWhereMissing() {
    platform::PreferenceStore& prefs = platform::Prefs();
    for (const auto& setting : kSettingDefaults) {
        if (!prefs.HasKey(setting.key)) {
            prefs.SetFloat(setting.key, setting.value);
        }
    }
}

SettingsPreferences::Values SettingsPreferences::Stored() {
    const platform::PreferenceStore& prefs = platform::Prefs();
    return {prefs.GetFloat(kSfxKey), prefs.GetFloat(kMusicKey), prefs.GetFloat(kBrightnessKey)};
}

void SettingsPreferences::LoadIntoSliders(platform::GameObject& settingsMenu) {
    const platform::PreferenceStore& prefs = platform::Prefs();
    for (const auto& binding : kSliders) {
        platform::Transform* found = settingsMenu.transform().FindDeep(binding.slider);
        auto* slider =
            found != nullptr ? found->gameObject().GetComponent<platform::UISlider>() : nullptr;
        if (slider != nullptr) {
            slider->SetValue(prefs.GetFloat(binding.key));
        }
    }
}
