/*
 * Keeps the three stored settings within their ranges and copies them to the sliders. One table
 * gives each key its first-run value and range, the other ties slider names to keys.
 * StoreDefaultsAndKeepInRange belongs before Stored and LoadIntoSliders, because those two pass on
 * what the store returns without checking it.
 */
#include "presentation/SettingsPreferences.h"

#include "platform/engine.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Each setting's first-run value and the range its sliders offer.
struct SettingDefault {
    const char* key;
    float value;
    float min;
    float max;
};
constexpr SettingDefault kSettingDefaults[] = {{SettingsPreferences::kSfxKey, 60.0f, 0, 100},
                                               {SettingsPreferences::kMusicKey, 60.0f, 0, 100},
                                               {SettingsPreferences::kBrightnessKey, 0.5f, 0, 1}};

// The stored value brought into the setting's range; a NaN has no place in it and becomes the
// first-run value.
float InRange(const SettingDefault& setting, float stored) {
    // A volume of 130 becomes 100 and a brightness of -0.2 becomes 0. NaN needs its own test
    // because its comparisons are all false, so clamp would hand it back.
    return std::isnan(stored) ? setting.value : std::clamp(stored, setting.min, setting.max);
}

std::string Shown(float value) {
    // to_string writes six decimals, so 60 starts as "60.000000", is cut to "60." and ends as
    // "60"; 0.5 ends as "0.5". The decimal point stops the cut, which is why 100 keeps its own
    // zeros.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

struct SliderBinding {
    const char* slider;
    const char* key;
};
// Both languages' sliders share a key, so they are loaded with the same value.
constexpr SliderBinding kSliders[] = {{"FXSlider", SettingsPreferences::kSfxKey},
                                      {"FXSlider_FA", SettingsPreferences::kSfxKey},
                                      {"MusicSlider", SettingsPreferences::kMusicKey},
                                      {"MusicSlider_FA", SettingsPreferences::kMusicKey},
                                      {"BrightnessSlider", SettingsPreferences::kBrightnessKey},
                                      {"BrightnessSlider_FA", SettingsPreferences::kBrightnessKey}};
} // namespace

void SettingsPreferences::StoreDefaultsAndKeepInRange() {
    platform::PreferenceStore& prefs = platform::Prefs();
    for (const auto& setting : kSettingDefaults) {
        if (!prefs.HasKey(setting.key)) {
            prefs.SetFloat(setting.key, setting.value);
            continue;
        }
        const float stored = prefs.GetFloat(setting.key);
        const float kept = InRange(setting, stored);
        // Only a value that had to change is written and logged, so a second run over the same
        // store does nothing.
        if (kept != stored || std::isnan(stored)) {
            prefs.SetFloat(setting.key, kept);
            platform::Logger().Write("settings: " + std::string(setting.key) + " was " +
                                     Shown(stored) + ", outside " + Shown(setting.min) + " to " +
                                     Shown(setting.max) + "; now " + Shown(kept));
        }
    }
}

SettingsPreferences::Values SettingsPreferences::Stored() {
    const platform::PreferenceStore& prefs = platform::Prefs();
    // The values are matched by position, so this order has to follow the members of Values.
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
