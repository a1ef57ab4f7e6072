#include "OffscreenPicture.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/Script.h"
#include "interaction/DoorInteraction.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

using platform::Color;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

namespace {

// The doorway of an open door, behind its lit wash.
const char* const kDoorway = "#0b0e12";

// What the window drew over the half of a door's collider away from its hinges: pixels of the
// door's own colour, and of the dark doorway behind it.
struct DoorLook {
    int leaf = 0;
    int doorway = 0;
};

// Plays a script and draws a door three times: 2 s after it first shows (past the fade-in), on the
// first frame she goes through it, and at the end.
class DoorWatch final : public FrameHook {
public:
    DoorWatch(std::string door, Color colour) : door_(std::move(door)), colour_(colour) {}

    void Started(platform::Engine& engine) override {
        picture_ = std::make_unique<OffscreenPicture>(engine);
    }
    bool BeforeFrame(platform::Engine&, bool) override { return true; }
    void AfterFrame(platform::Engine& engine) override {
        const auto* door = Door(engine);
        if (door == nullptr) {
            return;
        }
        if (++framesShown_ == 120) {
            early = Look(engine);
        }
        if (!passing && door->BeforeInteractionComplete) {
            passing = Look(engine);
        }
    }
    void Finished(platform::Engine& engine) override {
        if (Door(engine) != nullptr) {
            last = Look(engine);
        }
    }

    std::optional<DoorLook> early;
    std::optional<DoorLook> passing;
    std::optional<DoorLook> last;

private:
    const DoorInteraction* Door(platform::Engine& engine) const {
        const platform::GameObject* object = engine.scenes().Find(door_);
        return object != nullptr ? object->GetComponent<DoorInteraction>() : nullptr;
    }

    DoorLook Look(platform::Engine& engine) {
        picture_->Draw();
        const platform::Camera* camera = platform::Camera::main();
        const auto* collider = engine.scenes().Find(door_)->GetComponent<platform::Collider2D>();
        const Rect b = collider->Bounds();
        const Vec2 low = camera->WorldToScreenPoint(Vec3(b.x + b.width * 0.55f, b.y + 0.2f));
        const Vec2 high =
            camera->WorldToScreenPoint(Vec3(b.x + b.width * 0.9f, b.y + b.height - 0.2f));
        const Rect half{low.x, low.y, high.x - low.x, high.y - low.y};
        return {picture_->Near(half, colour_, 0.12f), picture_->Near(half, Hex(kDoorway), 0.12f)};
    }

    std::string door_;
    Color colour_;
    std::unique_ptr<OffscreenPicture> picture_;
    int framesShown_ = 0;
};

// The whole-episode walkthrough up to and including the first line that is `marker`, then
// `more`.
std::string Until(const std::string& marker, const std::string& more) {
    const std::string all = ReadText(std::filesystem::path(TARROWDEN_SOURCE_DIR) /
                                     "content/episode1/walkthrough/everything.en.script");
    const std::string line = marker + "\n";
    return all.substr(0, all.find(line) + line.size()) + more;
}

void Play(const std::string& script, DoorWatch& watch) {
    TempDir dir;
    HostOptions options;
    options.dataDir = dir.path;
    options.seconds = 0.1;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHost host(options, out, err, watch);
    ASSERT_EQ(host.Run(Script::Parse(script, "doors.txt")), 0) << err.str();
}

// A door drawn shut shows its leaf across its width; open, the dark doorway where the leaf was.
void ExpectShut(const std::optional<DoorLook>& look, const char* when) {
    ASSERT_TRUE(look.has_value()) << when;
    EXPECT_GT(look->leaf, 1500) << when;
    // Only its outlines come near the doorway's dark.
    EXPECT_LT(look->doorway, 600) << when;
}

void ExpectOpen(const std::optional<DoorLook>& look, const char* when) {
    ASSERT_TRUE(look.has_value()) << when;
    EXPECT_LT(look->leaf, 300) << when;
    EXPECT_GT(look->doorway, 1500) << when;
}

struct LockedDoor {
    const char* name;
    const char* door;
    const char* colour;
    // The walkthrough's lines at which the door is in view, locked, and at which it is unlocked.
    const char* locked;
    const char* unlocked;
};

class LockedDoorPictures : public testing::TestWithParam<LockedDoor> {};

TEST_P(LockedDoorPictures, ALockedDoorShowsItsDoorwayFromItsUnlockingOn) {
    const LockedDoor& c = GetParam();
    DoorWatch before(c.door, Hex(c.colour));
    Play(Until(c.locked, "wait 1\n"), before);
    ExpectShut(before.last, "before the unlocking");
    DoorWatch after(c.door, Hex(c.colour));
    Play(Until(c.unlocked, "wait 1\n"), after);
    ExpectOpen(after.last, "after the unlocking");
}

INSTANTIATE_TEST_SUITE_P(
    Rooms1And6, LockedDoorPictures,
    testing::Values(LockedDoor{"Room1Keypad", "Door", "#6b4a33", "tap-object BoardBackButton",
                               "expect-state R1 5 true"},
                    LockedDoor{"Room6Crowbar", "LeftDoor", "#5c5f66", "expect-scene E1_R6",
                               "expect-trace unlock LeftDoor"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DoorPictures, ACorridorDoorOpensWhileSheGoesThroughIt) {
    DoorWatch watch("Door_R6", Hex("#6a4150"));
    Play(Until("tap-object Door_R6", "wait 8\n"), watch);
    ExpectShut(watch.early, "on her arrival");
    ExpectOpen(watch.passing, "as she goes through");
}

} // namespace
