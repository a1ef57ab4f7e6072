#include "OffscreenPicture.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/scene/Palette.h"
#include "host/window/WindowHost.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

using platform::Rect;

namespace {

// The real game played offscreen from its start with a script, at a screen size; the picture is
// its last frame's.
class GamePicture {
public:
    GamePicture(const char* language, const std::string& script, int width, int height) {
        WindowOptions options = OffscreenOptions(dir_.path, width, height);
        options.game.language = language;
        window_ = std::make_unique<WindowHost>(options, err_);
        HeadlessHost host(options.game, out_, err_, *window_);
        code = host.Run(Script::Parse(script, "pictures.txt"));
    }
    const SDL_Surface& picture() const { return window_->picture(); }
    std::string failures() const { return err_.str(); }

    int code = -1;

private:
    TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<WindowHost> window_;
};

// The main menu, after the splash screen.
constexpr const char* kToTheMenu = "wait 6\nexpect-scene E1_Menu\n";

// A new game to room 1, the rope cut, and a walk towards the door without the bag: the bag
// holds her back and she says why. The swipe's points are those of a 1920 x 1080 screen, placed
// as the picture is on the actual one (a 4:3 screen shows it at 3/4 between bars).
std::string ToTheBagLine(const std::string& language, float scale, float bottom) {
    auto point = [&](float x, float y) {
        return std::to_string(x * scale) + " " + std::to_string(bottom + y * scale);
    };
    return "wait 6\n"
           "tap-object NewGame_" +
           language +
           "\n"
           "wait 67\n"
           "expect-scene E1_R1\n"
           "swipe " +
           point(700, 1040) + " " + point(1100, 1040) +
           " 1.2\n"
           "wait 1\n"
           "tap-object RopeCollider\n"
           "wait 3\n"
           "tap-object Crowbar\n"
           "wait 3\n";
}

Rect LeftHalf(Rect r) {
    return {r.x, r.y, r.width / 2, r.height};
}
Rect RightHalf(Rect r) {
    return {r.x + r.width / 2, r.y, r.width / 2, r.height};
}
Rect Inside(Rect r, float margin) {
    return {r.x + margin, r.y + margin, r.width - 2 * margin, r.height - 2 * margin};
}

} // namespace

TEST(GamePictures, TheMainMenuShowsItsItemsInTheGamesLanguage) {
    struct Case {
        const char* language;
        const char* suffix;
        bool fromTheRight;
    };
    // The items' column, first at the top; resume (row 1) is hidden without a saved game.
    auto item = [](int row) {
        return Rect{760, 700.0f - 120.0f * static_cast<float>(row), 400, 100};
    };
    for (const Case& c : {Case{"EN", "_EN", false}, Case{"FA", "_FA", true}}) {
        const GamePicture game(c.language, kToTheMenu, 1920, 1080);
        ASSERT_EQ(game.code, 0) << game.failures();
        const SDL_Surface& shot = game.picture();
        for (int row : {0, 2, 3, 4}) {
            const Rect face = Inside(item(row), 4);
            const char* names[] = {"NewGame", "Resume", "Settings", "Credits", "Quit"};
            const platform::Color fill = StoredColour(skin::kButton);
            EXPECT_GT(ShareOf(shot, face, fill), 0.5f)
                << c.language << " row " << row << " " << names[row];
            const Rect written = c.fromTheRight ? RightHalf(face) : LeftHalf(face);
            const Rect blank = c.fromTheRight ? LeftHalf(face) : RightHalf(face);
            EXPECT_GT(InkPixelsIn(shot, written, fill), 100) << c.language << " row " << row;
            EXPECT_EQ(InkPixelsIn(shot, blank, fill), 0) << c.language << " row " << row;
        }
        EXPECT_EQ(ShareOf(shot, Inside(item(1), 4), StoredColour(skin::kButton)), 0.0f)
            << c.language;
    }
}

TEST(GamePictures, RoomOneShowsTheBagLineAndA4To3ScreenItsBars) {
    struct Case {
        const char* language;
        int width;
        float scale;
        float bottom;
        Rect subtitle;
        bool fromTheRight;
    };
    // On 1440 x 1080 the 1920 x 1080 layout shrinks to 3/4 in a band from y 135 to 945.
    for (const Case& c : {Case{"EN", 1920, 1, 0, {440, 60, 1200, 120}, false},
                          Case{"FA", 1440, 0.75f, 135, {210, 180, 900, 90}, true}}) {
        const GamePicture game(c.language, ToTheBagLine(c.language, c.scale, c.bottom), c.width,
                               1080);
        ASSERT_EQ(game.code, 0) << game.failures();
        const SDL_Surface& shot = game.picture();
        const Rect first = c.fromTheRight ? RightHalf(c.subtitle) : LeftHalf(c.subtitle);
        EXPECT_GT(LightPixelsIn(shot, first), 300) << c.language;
        if (c.width == 1440) {
            // Nothing is drawn in the bars; the room shows between them.
            const platform::Color black{0, 0, 0, 1};
            EXPECT_EQ(InkPixelsIn(shot, {0, 0, 1440, 134}, black), 0);
            EXPECT_EQ(InkPixelsIn(shot, {0, 946, 1440, 134}, black), 0);
            EXPECT_GT(InkPixelsIn(shot, {0, 300, 1440, 500}, black), 20'000);
        }
    }
}
