#include "OffscreenPicture.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/window/WindowHost.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The episode from launch to her first moment in room 1, hanging from the rope, then `more`.
std::string HangingThen(const std::string& more) {
    const std::string all = ReadText(std::filesystem::path(TARROWDEN_SOURCE_DIR) /
                                     "content/episode1/walkthrough/everything.en.script");
    const std::string line = "expect-scene E1_R1\n";
    return all.substr(0, all.find(line) + line.size()) + more;
}

// Where her skin shows on the last frame of a script, on average across the screen; none when
// it does not show.
std::optional<float> SkinAcross(const std::string& script) {
    TempDir dir;
    WindowOptions options = OffscreenOptions(dir.path);
    std::ostringstream out;
    std::ostringstream err;
    WindowHost window(options, err);
    HeadlessHost host(options.game, out, err, window);
    EXPECT_EQ(host.Run(Script::Parse(script, "swing.txt")), 0) << err.str();
    const platform::Color skin = Hex("#e2b48f");
    double sum = 0;
    int count = 0;
    for (int y = 0; y < 1080; y += 2) {
        for (int x = 0; x < 1920; x += 2) {
            const platform::Color c = PixelAt(window.picture(), {float(x), float(y)});
            if (std::abs(c.r - skin.r) < 0.03f && std::abs(c.g - skin.g) < 0.03f &&
                std::abs(c.b - skin.b) < 0.03f) {
                sum += x;
                ++count;
            }
        }
    }
    return count > 50 ? std::optional<float>(static_cast<float>(sum / count)) : std::nullopt;
}

} // namespace

// A stroke across the screen swings her: her frames turn her about the rope at her waist, so her
// head leans out towards the knife.
TEST(CharacterPictures, SheLeansOutOnTheRopeWhileSwinging) {
    const auto hanging = SkinAcross(HangingThen("wait 0.5\n"));
    const auto swinging = SkinAcross(HangingThen("press 700 1040\nwait 0.05\ndrag 800 1040\n"
                                                 "wait 0.05\ndrag 900 1040\nwait 0.05\n"
                                                 "drag 1000 1040\nwait 0.3\n"));
    ASSERT_TRUE(hanging && swinging);
    EXPECT_GT(*swinging - *hanging, 6) << *hanging << " " << *swinging;
}
