/*
 * Plays the episode's walkthrough offscreen up to a chosen line and judges the last picture by
 * counting pixels in regions of the screen. For the doors, LocatingHook passes the host's calls on
 * to the window and notes where the colliders lie on the screen, so that outlines can be counted
 * there. For the fuse box, EpisodePicture keeps the window after the run, and fixed regions are
 * searched for the colours of the UI and the close-up.
 */
#include "OffscreenPicture.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "host/window/WindowHost.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using platform::Rect;
using platform::Vec2;
using platform::Vec3;

namespace {

// The window's hook, plus where the named objects' colliders show on the last frame.
class LocatingHook final : public FrameHook {
public:
    // The window is held by reference and must outlive the hook; the names are the hook's own.
    LocatingHook(WindowHost& window, std::vector<std::string> names)
        : window_(window), names_(std::move(names)) {}

    void Started(platform::Engine& engine) override { window_.Started(engine); }
    bool BeforeFrame(platform::Engine& engine, bool scripted) override {
        return window_.BeforeFrame(engine, scripted);
    }
    void AfterFrame(platform::Engine& engine) override { window_.AfterFrame(engine); }
    void Finished(platform::Engine& engine) override {
        window_.Finished(engine);
        const platform::Camera* camera = platform::Camera::main();
        for (const std::string& name : names_) {
            const platform::GameObject* object = engine.scenes().Find(name);
            const auto* collider =
                object != nullptr ? object->GetComponent<platform::Collider2D>() : nullptr;
            // An object that cannot be located is left out rather than stored as an empty
            // rectangle, so the test can report it by name.
            if (collider == nullptr || camera == nullptr) {
                continue;
            }
            const Rect b = collider->Bounds();
            // Bounds are in world units. Opposite corners are converted and subtracted: (100, 50)
            // and (300, 450) on the screen give a rectangle at (100, 50), 200 wide and 400 high.
            const Vec2 low = camera->WorldToScreenPoint(Vec3(b.x, b.y));
            const Vec2 high = camera->WorldToScreenPoint(Vec3(b.x + b.width, b.y + b.height));
            shown[name] = {low.x, low.y, high.x - low.x, high.y - low.y};
        }
    }

    std::map<std::string, Rect> shown;

private:
    WindowHost& window_;
    std::vector<std::string> names_;
};

// The whole-episode walkthrough up to its first arrival in the room, and a second more.
std::string IntoRoom(int room) {
    const std::string all = ReadText(std::filesystem::path(TARROWDEN_SOURCE_DIR) /
                                     "content/episode1/walkthrough/everything.en.script");
    // The line end is part of the search text, so room 1 would not match a longer name that begins
    // with E1_R1.
    const std::string arrival = "expect-scene E1_R" + std::to_string(room) + "\n";
    return all.substr(0, all.find(arrival) + arrival.size()) + "wait 1\n";
}

struct RoomDoors {
    int room;
    std::vector<std::string> doors;
};

class DoorPictures : public testing::TestWithParam<RoomDoors> {};

// Every door is drawn with its outlines where it is tapped: a player sees where to tap.
TEST_P(DoorPictures, EachDoorIsDrawnAtItsCollider) {
    const RoomDoors& c = GetParam();
    TempDir dir;
    WindowOptions options = OffscreenOptions(dir.path);
    std::ostringstream out;
    std::ostringstream err;
    WindowHost window(options, err);
    // The host gets this hook in place of the window; the window still draws because the hook
    // forwards all four calls.
    LocatingHook hook(window, c.doors);
    HeadlessHost host(options.game, out, err, hook);
    ASSERT_EQ(host.Run(Script::Parse(IntoRoom(c.room), "doors.txt")), 0) << err.str();
    for (const std::string& door : c.doors) {
        // Needed before the lookup below, since operator[] would quietly add an empty rectangle
        // for a missing name.
        ASSERT_TRUE(hook.shown.contains(door)) << door;
        const Rect at = hook.shown[door];
        EXPECT_GT(EdgePixelsIn(window.picture(), at), 250) << "room " << c.room << " " << door;
    }
    // In the corridor, the bare wall between two doors, as tall, shows next to no outlines.
    if (c.room == 2) {
        // Both doors are in room 2's list, so the loop above has already made sure that they were
        // located.
        const Rect left = hook.shown["Door_R6"];
        const Rect right = hook.shown["Door_R8"];
        const float gap = right.x - (left.x + left.width);
        // A tenth of the gap is left free on either side to keep the doors' own edges out: a gap
        // of 100 pixels is measured from 10 to 90.
        const Rect wall{left.x + left.width + gap * 0.1f, left.y, gap * 0.8f, left.height};
        EXPECT_LT(EdgePixelsIn(window.picture(), wall), 100);
    }
}

// Each room is a case of its own that plays from the launch again, so one room's failure does not
// hide another's.
INSTANTIATE_TEST_SUITE_P(
    Rooms2To9, DoorPictures,
    testing::Values(
        RoomDoors{2, {"Door_R1", "Door_R3", "Door_R4", "Door_R6", "Door_R8", "DisposalRoomDoor"}},
        RoomDoors{3, {"Door_R2", "TrapDoor"}}, RoomDoors{4, {"Door_R2"}},
        RoomDoors{5, {"DisposalDoor"}}, RoomDoors{6, {"Door", "LeftDoor"}}, RoomDoors{7, {"Door"}},
        RoomDoors{8, {"Door_R2"}}, RoomDoors{9, {"Ladder", "Stairs_R3"}}),
    [](const auto& info) { return "Room" + std::to_string(info.param.room); });

} // namespace

namespace {

// The whole-episode walkthrough up to and including the first line that is `marker`, then
// `more`.
std::string Until(const std::string& marker, const std::string& more) {
    const std::string all = ReadText(std::filesystem::path(TARROWDEN_SOURCE_DIR) /
                                     "content/episode1/walkthrough/everything.en.script");
    // The line end keeps a marker such as "tap-object Blue1" from stopping at a longer name with
    // the same beginning.
    const std::string line = marker + "\n";
    return all.substr(0, all.find(line) + line.size()) + more;
}

// The episode played offscreen at 1920 x 1080 to the end of a script; its last picture.
class EpisodePicture {
public:
    explicit EpisodePicture(const std::string& script) {
        WindowOptions options = OffscreenOptions(dir_.path);
        window_ = std::make_unique<WindowHost>(options, err_);
        // The host is gone after the constructor, while the window stays as a member so that its
        // last picture can still be read.
        HeadlessHost host(options.game, out_, err_, *window_);
        code = host.Run(Script::Parse(script, "picture.txt"));
    }
    const SDL_Surface& picture() const { return window_->picture(); }
    std::string failures() const { return err_.str(); }
    // Stays -1 until the run has returned; tests check for 0 before they trust the picture.
    int code = -1;

private:
    // Declared before window_ and so destroyed after it: the window was given this folder's path
    // and err_.
    TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<WindowHost> window_;
};

// Where the persistent UI shows on a 1920 x 1080 screen, and the close-up's frame.
constexpr Rect kCountdown{860, 980, 200, 80};
constexpr Rect kPauseButton{40, 940, 100, 100};
constexpr Rect kSubtitles{260, 40, 1400, 160};
constexpr Rect kCloseUpMiddle{760, 340, 400, 400};

} // namespace

TEST(FuseBoxPicture, TheCountdownAndThePauseButtonShowOverTheCloseUp) {
    const EpisodePicture game(Until("tap-object FuseBox", "wait 4\n"));
    ASSERT_EQ(game.code, 0) << game.failures();
    const SDL_Surface& shot = game.picture();
    // Shows that the close-up is open, without which the next checks would not prove that the UI
    // lies over it. The threshold is an eighth of the region's 160,000 pixels.
    EXPECT_GT(PixelsNear(shot, kCloseUpMiddle, Hex("#8a94a0")), 20'000);
    EXPECT_GT(PixelsNear(shot, kCountdown, Hex("#e53935")), 300);
    EXPECT_GT(LightPixelsIn(shot, kCountdown), 100);
    EXPECT_GT(PixelsNear(shot, kPauseButton, Hex("#2d3640")), 1500);
}

TEST(FuseBoxPicture, TheSuccessLineShowsInItsBoxOverTheCloseUp) {
    const EpisodePicture game(Until("tap-object Blue1", "wait 0.5\n"));
    ASSERT_EQ(game.code, 0) << game.failures();
    const SDL_Surface& shot = game.picture();
    EXPECT_GT(PixelsNear(shot, kCloseUpMiddle, Hex("#2a3038"), 0.1f), 5000);
    // The tolerance is tight enough to tell the box from the close-up behind it: their red
    // channels, 15 and 42, differ by 27/255, about 0.11.
    EXPECT_GT(PixelsNear(shot, kSubtitles, Hex("#0f1318"), 0.05f), 50'000);
    // The box alone could be empty; the light pixels show that a line is written in it.
    EXPECT_GT(LightPixelsIn(shot, kSubtitles), 500);
}
