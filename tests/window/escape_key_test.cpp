/*
 * Checks where the Escape key would tap at different moments of the game. Each case plays a script
 * in a headless host; when it finishes, the hook stores Escape's tap point and the expected
 * button's rectangle, and the test compares them after the run. The point has to lie inside the
 * button, wherever exactly that is, or be absent where Escape presses nothing.
 */
#include "host/headless/EscapeKey.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "platform/ui.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Plays a script headless and keeps where Escape would tap at its last frame, and the screen
// rectangle of an object named there.
class EscapeAtEnd final : public FrameHook {
public:
    explicit EscapeAtEnd(std::string target) : target_(std::move(target)) {}

    void Started(platform::Engine&) override {}
    bool BeforeFrame(platform::Engine&, bool) override { return true; }
    void AfterFrame(platform::Engine&) override {}
    void Finished(platform::Engine& engine) override {
        // Both results are stored here, while the engine is at hand, because the test reads them
        // after Run has returned.
        point = EscapeTapPoint(engine);
        if (const platform::GameObject* object = engine.scenes().Find(target_)) {
            // A target that is not found, or has no UIElement, leaves targetRect empty, and the
            // test then fails at its own assertion.
            if (const auto* element = object->GetComponent<platform::UIElement>()) {
                targetRect = element->screenRect();
            }
        }
    }

    std::optional<platform::Vec2> point;
    std::optional<platform::Rect> targetRect;

private:
    std::string target_;
};

struct EscapeCase {
    const char* moment;
    const char* language;
    // A std::string, unlike the other fields, because most scripts are joined from a shared
    // beginning and a few more steps.
    std::string script;
    // The button Escape presses there; empty when it presses nothing.
    const char* presses;
};

// The closing expect-scene makes a run that has not reached room 1 fail there, rather than give a
// misleading tap point later.
const std::string kToRoom1 = "wait 6\ntap-object NewGame_EN\nwait 67\nexpect-scene E1_R1\n";
const std::string kToRoom1Persian = "wait 6\ntap-object NewGame_FA\nwait 67\nexpect-scene E1_R1\n";

class EscapeKey : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeKey, PressesWhatOpensOrClosesTheInGameMenu) {
    const EscapeCase& c = GetParam();
    TempDir dir;
    HostOptions options;
    options.dataDir = dir.path;
    options.language = c.language;
    options.seconds = 0.1;
    std::ostringstream out;
    std::ostringstream err;
    EscapeAtEnd hook(c.presses);
    HeadlessHost host(options, out, err, hook);
    ASSERT_EQ(host.Run(Script::Parse(c.script, "escape.txt")), 0) << err.str();
    // A case without a button must yield no point at all; it ends here, before the target's
    // rectangle matters.
    if (std::string(c.presses).empty()) {
        EXPECT_FALSE(hook.point.has_value());
        return;
    }
    // These two stop the test before the empty optionals could be dereferenced below, which would
    // be undefined behaviour.
    ASSERT_TRUE(hook.point.has_value());
    ASSERT_TRUE(hook.targetRect.has_value());
    EXPECT_TRUE(hook.targetRect->Contains(*hook.point));
}

// The expected button follows the menu that is showing: the settings button in the room, Resume in
// the open menu, Return in the settings. Resume is given by its full path, which differs between
// the languages.
INSTANTIATE_TEST_SUITE_P(
    Moments, EscapeKey,
    testing::Values(
        EscapeCase{"MainMenu", "EN", "wait 6\nexpect-scene E1_Menu\n", ""},
        EscapeCase{"Room", "EN", kToRoom1, "SettingsButton"},
        EscapeCase{"MenuShown", "EN", kToRoom1 + "tap-object SettingsButton\nwait 2\n",
                   "MenuManager/Menus/MainMenu/MenuItems_EN/Resume_EN"},
        EscapeCase{"PersianMenuShown", "FA",
                   kToRoom1Persian + "tap-object SettingsButton\nwait 2\n",
                   "MenuManager/Menus/MainMenu/MenuItems_FA/Resume_FA"},
        EscapeCase{"SettingsShown", "EN",
                   kToRoom1 + "tap-object SettingsButton\nwait 2\ntap-object Settings_EN\nwait 2\n",
                   "MenuManager/Menus/SettingsSubMenu/SubMenu_EN/Return"}),
    [](const auto& info) { return std::string(info.param.moment); });

} // namespace
