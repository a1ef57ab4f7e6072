#pragma once

namespace platform {
class GameObject;
}

// The stored settings (effects and music volume, brightness): their preference keys, first-run
// values and the sliders that show them.
class SettingsPreferences {
public:
    static constexpr const char* kSfxKey = "settings_SFX";
    static constexpr const char* kMusicKey = "settings_Music";
    static constexpr const char* kBrightnessKey = "settings_Brightness";

    // The three stored values.
    struct Values {
        float sfx = 0;
        float music = 0;
        float brightness = 0;
    };

    // Stores the first-run value of every setting that has none yet, and brings a stored value
    // outside its sliders' range back into it (a NaN to the first-run value), one log line each.
    static void StoreDefaultsAndKeepInRange();
    // The stored values.
    static Values Stored();
    // Sets both languages' sliders under the settings menu (found at any depth) to the stored
    // values; a slider that is absent is skipped.
    static void LoadIntoSliders(platform::GameObject& settingsMenu);
};
