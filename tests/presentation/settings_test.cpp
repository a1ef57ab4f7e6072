/*
 * Moves the in-game sliders and checks what reaches the audio mixer and the camera's colour
 * grading. Values flow from the slider panel of the current language, once a frame, into decibels
 * and exposure stops; a reload takes them from the stored preferences instead. The fixture enters
 * a room whose camera has a disabled post-processing stack, and `stack` stays unset until that
 * room has been built.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/postfx.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"
#include "presentation/SettingsRealTimeUpdate.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>
#include <memory>

using platform::UISlider;

namespace {
// Values away from neutral, so a change to the contrast or the filter would be noticed. It fills
// the profile and also serves as the expected result.
platform::ColorGrading Graded() {
    platform::ColorGrading grading;
    grading.contrast = 12;
    grading.saturation = -8;
    grading.colorFilter = {1, 0.9f, 0.8f, 1};
    return grading;
}

// A room whose main camera carries a disabled post-processing stack with colour grading.
struct SettingsTest : ::testing::Test {
    GameWorld world;
    platform::PostProcessStack* stack = nullptr;
    void SetUp() override {
        // The builder runs when the room is entered and stores the stack's address in the fixture.
        // The camera is taken as the first object of the test room.
        world.engine->scenes().Register("GradedRoom", [this](platform::Scene& s) {
            BuildTestRoom(s);
            platform::GameObject* camera = s.objects().front().get();
            stack = &camera->AddComponent<platform::PostProcessStack>();
            // Starts switched off, so finding it on later shows that the settings did it.
            stack->enabled = false;
            stack->profile = std::make_shared<platform::PostProcessProfile>();
            stack->profile->colorGrading = Graded();
        });
        world.Frames(1);
        world.EnterRoom("GradedRoom");
    }
    SettingsRealTimeUpdate& settings() const {
        return *platform::Scenes().FindObjectOfType<SettingsRealTimeUpdate>();
    }
    // Searches the whole tree below the controller. English sliders have the plain name, Persian
    // ones end in _FA, and the name must exist because the result is dereferenced.
    UISlider& Slider(const char* name) const {
        return *world.controller()
                    .transform()
                    .FindDeep(name)
                    ->gameObject()
                    .GetComponent<UISlider>();
    }
    // One mixer holds both the "SFX" and the "Music" parameter, so the effects group serves to
    // read either.
    float Db(const char* parameter) const {
        return GlobalProperties::AudioManager()
            ->fxMixerGroup->audioMixer()
            .GetFloat(parameter)
            .value();
    }
    // Only usable while the profile still has its colour grading.
    float Exposure() const { return stack->profile->colorGrading->postExposure; }
};
} // namespace

TEST_F(SettingsTest, TheStoredDefaultsApplyFiveDecibelsAndOneAndAHalfStops) {
    world.Frames(1);
    // The stored volume of 60 becomes 60 - 55 = 5 dB, and a brightness of 0.5 becomes 0.5 * 3 =
    // 1.5 stops.
    EXPECT_FLOAT_EQ(Db("SFX"), 5);
    EXPECT_FLOAT_EQ(Db("Music"), 5);
    EXPECT_TRUE(stack->enabled);
    EXPECT_FLOAT_EQ(Exposure(), 1.5f);
}

TEST_F(SettingsTest, SliderValuesMapToDecibelsAndStopsOnTheNextFrame) {
    // Decibels are the volume minus 55, so 0 gives -55 and 100 gives 45. Stops are the brightness
    // times 3.
    const struct {
        float volume;
        float brightness;
        float db;
        float stops;
    } cases[] = {{55, 0, 0, 0}, {0, 0.5f, -55, 1.5f}, {100, 1, 45, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        Slider("FXSlider").SetValue(c.volume);
        Slider("MusicSlider").SetValue(c.volume);
        Slider("BrightnessSlider").SetValue(c.brightness);
        world.Frames(1);
        EXPECT_FLOAT_EQ(Db("SFX"), c.db);
        EXPECT_FLOAT_EQ(Db("Music"), c.db);
        EXPECT_FLOAT_EQ(Exposure(), c.stops);
        // Only the exposure may change; the rest of the room's grading stays as its author set it.
        EXPECT_EQ(stack->profile->colorGrading->contrast, Graded().contrast);
        EXPECT_EQ(stack->profile->colorGrading->colorFilter, Graded().colorFilter);
    }
}

TEST_F(SettingsTest, InPersianOnlyThePersianSlidersAreRead) {
    world.controller().Language = "FA";
    // Read by mistake, this 10 would give -45 dB. The effects stay at 5 until the Persian slider
    // moves to 20, which gives -35.
    Slider("FXSlider").SetValue(10);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Db("SFX"), 5);
    Slider("FXSlider_FA").SetValue(20);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Db("SFX"), -35);
    EXPECT_FLOAT_EQ(settings().new_float_sfx, 20);
}

TEST_F(SettingsTest, SwitchingTheLanguageAppliesTheOtherPanelWithoutASliderMoving) {
    Slider("FXSlider_FA").SetValue(20);
    Slider("BrightnessSlider_FA").SetValue(1);
    // Several frames in English must pass without the Persian values leaking in.
    world.Frames(3);
    EXPECT_FLOAT_EQ(Db("SFX"), 5);
    world.controller().Language = "FA";
    world.Frames(1);
    EXPECT_FLOAT_EQ(Db("SFX"), -35);
    EXPECT_FLOAT_EQ(Exposure(), 3);
}

TEST_F(SettingsTest, AnotherLanguageKeepsTheValuesLastApplied) {
    // Neither panel belongs to this language, so neither 10 may reach the mixer as -45 dB.
    world.controller().Language = "DE";
    Slider("FXSlider").SetValue(10);
    Slider("FXSlider_FA").SetValue(10);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Db("SFX"), 5);
}

TEST_F(SettingsTest, ReloadingRestoresTheStoredValuesInBothPanelsAndTheMixer) {
    // Written straight to the store, so only a reload can bring it in; the sliders are then moved
    // away from it.
    world.engine->prefs().SetFloat("settings_Music", 30);
    Slider("FXSlider").SetValue(90);
    Slider("MusicSlider").SetValue(90);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Db("SFX"), 35);
    settings().ReloadSettings();
    // Checked without running a frame: the reload itself sets the mixer, with 60 giving 5 dB and
    // 30 giving -25.
    EXPECT_FLOAT_EQ(Db("SFX"), 5);
    EXPECT_FLOAT_EQ(Db("Music"), -25);
    for (const char* name : {"FXSlider", "FXSlider_FA"}) {
        EXPECT_FLOAT_EQ(Slider(name).value(), 60) << name;
    }
    for (const char* name : {"MusicSlider", "MusicSlider_FA"}) {
        EXPECT_FLOAT_EQ(Slider(name).value(), 30) << name;
    }
    EXPECT_FLOAT_EQ(world.engine->prefs().GetFloat("settings_SFX"), 60); // nothing stored
}

TEST_F(SettingsTest, WithPostProcessingOffTheBrightnessLeavesThePictureAlone) {
    stack->enabled = false;
    // A value no slider position in this test produces; had brightness 1 been applied, it would
    // read 3.
    stack->profile->colorGrading->postExposure = 0.25f;
    GameGlobalProperties::DisablePPE();
    Slider("BrightnessSlider").SetValue(1);
    Slider("FXSlider").SetValue(55);
    world.Frames(2);
    EXPECT_FALSE(stack->enabled);
    EXPECT_FALSE(stack->AppliedColorGrading().has_value());
    EXPECT_FLOAT_EQ(Exposure(), 0.25f);
    EXPECT_FLOAT_EQ(Db("SFX"), 0); // the sound still follows
    GameGlobalProperties::EnablePPE();
    // The brightness set while the effect was off is applied now, although no slider has moved
    // since.
    world.Frames(1);
    EXPECT_TRUE(stack->enabled);
    EXPECT_FLOAT_EQ(Exposure(), 3);
}

TEST_F(SettingsTest, ACameraWithoutColourGradingIsSwitchedOnAndLeftAsItIs) {
    // From here Exposure() must not be called. The stack is still switched on, but no grading is
    // made up for it.
    stack->profile->colorGrading.reset();
    stack->enabled = false;
    world.Frames(1);
    EXPECT_TRUE(stack->enabled);
    EXPECT_FALSE(stack->profile->colorGrading.has_value());
}
