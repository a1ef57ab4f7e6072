/*
 * Draws single frames of a game world into an offscreen picture and judges them by counting or
 * sampling pixels, so layout, colour and layering are tested as they would appear. A test enters a
 * room, drives the world with taps or direct changes to its objects, runs frames so the changes
 * take effect, and then asks for a picture. The fixture owns the world and the latest picture,
 * while the subtitle test builds a fresh world for each language. Screen positions are in pixels,
 * with y growing upwards.
 */
#include "OffscreenPicture.h"
#include "base/GlobalProperties.h"
#include "content/episode1/scenes/MainCamera.h"
#include "host/scene/Palette.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "presentation/CameraFade.h"
#include "support/GameWorld.h"
#include "support/KeypadPanels.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Rect;
using platform::Vec2;

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGrey{0.6f, 0.6f, 0.6f, 1};

// A room whose camera shows a plain grey picture, with the brightness stack of every room.
void BuildGreyRoom(platform::Scene& scene) {
    // The picture is the camera's background colour, so wherever no UI or sprite covers it a test
    // can expect this one grey.
    AddMainCamera(scene).GetComponent<platform::Camera>()->backgroundColor = kGrey;
}

struct SceneDrawingTest : ::testing::Test {
    GameWorld world;

    void SetUp() override {
        // The rooms are registered by name here because the tests enter them by these names.
        world.engine->scenes().Register("GreyRoom", BuildGreyRoom);
        world.engine->scenes().Register("KeypadRoom", BuildKeypadRoom);
        world.Frames(1);
    }
    void ShowInGameButtons() const {
        GlobalProperties::InventoryButton()->Show();
        GlobalProperties::UsingSlot()->Show();
    }
    // Draws the frame just run.
    OffscreenPicture& Picture() {
        // The new picture replaces the one before, so a reference from an earlier call dangles
        // after the next call. Finish all counts on one shot before taking another.
        picture = std::make_unique<OffscreenPicture>(*world.engine);
        picture->Draw();
        return *picture;
    }
    // Held here so that the reference Picture() returns outlives the call. Being declared after
    // the world, it is destroyed first, while the engine it was made from still exists.
    std::unique_ptr<OffscreenPicture> picture;
};

// The inventory tile rectangles of the persistent UI on a 1920 x 1080 screen.
Rect Tile(int index) {
    // Three tiles to a row, filled from the left, with rows going down the screen. Index 4 is
    // column 1, row 1: x = 500 + 320 = 820 and y = 660 - 250 = 410.
    return {500.0f + static_cast<float>(index % 3) * 320,
            660.0f - static_cast<float>(index / 3) * 250, 280, 220};
}

Rect Inside(Rect r, float margin) {
    // Trims the margin from all four sides, so borders stay out of a count. A tile of 280 x 220
    // with a margin of 40 leaves 200 x 140.
    return {r.x + margin, r.y + margin, r.width - 2 * margin, r.height - 2 * margin};
}

} // namespace

// The crowbar's red, and the well of a tile.
const Color kCrowbar = Hex("#b03a2e");
const Color kTileWell = Hex("#0f1318");

TEST_F(SceneDrawingTest, AnEmptyTileLooksUnlikeAFullOne) {
    world.EnterRoom("GreyRoom");
    ShowInGameButtons();
    GlobalProperties::Inventory()->AddItem("E1R1Crowbar");
    // The centre of the inventory button, which spans 1760 to 1880 across and 920 to 1040 up; the
    // tap opens the window.
    world.Tap({1820, 980});
    ASSERT_TRUE(GlobalProperties::Inventory()->IsWindowOpen());
    OffscreenPicture& shot = Picture();

    // The first tile shows the crowbar over its well; the fifth only its empty well.
    EXPECT_GT(shot.Near(Tile(0), kCrowbar), 1500);
    EXPECT_EQ(shot.Near(Tile(4), kCrowbar), 0);
    // The trimmed tile has 200 x 140 = 28,000 pixels, so over a third must match the well within
    // the tight tolerance. The next check compares both tiles: the crowbar has to hide more than
    // 1500 of those pixels.
    EXPECT_GT(shot.Near(Inside(Tile(4), 40), kTileWell, 0.03f), 10'000);
    EXPECT_LT(shot.Near(Inside(Tile(0), 40), kTileWell, 0.03f),
              shot.Near(Inside(Tile(4), 40), kTileWell, 0.03f) - 1500);
    // The backdrop darkens the grey room around the window.
    EXPECT_LT(shot.At({100, 500}).r, 0.6f * 0.45f);
}

TEST_F(SceneDrawingTest, TheKeypadShowsItsDigitsAndTheDigitsTypedRedOnAWrongCode) {
    world.EnterRoom("KeypadRoom");
    world.Frames(1);
    for (int digit = -1; digit <= 9; ++digit) {
        const Vec2 key = DoorKey(digit);
        const Rect face{key.x - 30, key.y - 30, 60, 60};
        OffscreenPicture& shot = Picture();
        // More than half of the 60 x 60 face must keep the plain button colour, while the digit on
        // it must still leave its mark.
        EXPECT_GT(shot.Share(face, StoredColour(skin::kButton)), 0.5f) << digit;
        EXPECT_GT(shot.Ink(face, StoredColour(skin::kButton)), 20) << digit;
    }
    // The display above the keys: empty at first, then the digits typed.
    const Vec2 first = DoorKey(-1);
    const Vec2 last = DoorKey(9);
    // The box runs between the centres of the two outer keys and starts 60 pixels above them,
    // clear of the key faces, which reach up only 30.
    const Rect display{first.x, first.y + 60, last.x - first.x, 80};
    EXPECT_EQ(Picture().LightPixels(display), 0);
    world.Tap(DoorKey(8));
    world.Tap(DoorKey(2));
    world.Frames(2);
    OffscreenPicture& typed = Picture();
    EXPECT_GT(typed.Share(display, StoredColour(skin::kDisplay)), 0.5f);
    EXPECT_GT(typed.LightPixels(display), 40);
    // These make the entry 8, 2, 1, 1. With the fourth digit the code is judged wrong, and the
    // display's background changes colour.
    world.Tap(DoorKey(1));
    world.Tap(DoorKey(1));
    world.Frames(2);
    EXPECT_GT(Picture().Share(display, StoredColour(skin::kDisplayWrong)), 0.5f);
}

TEST(SubtitleDrawing, EnglishLinesStartLeftAndPersianOnesEndRightWithTheSpeaker) {
    struct Case {
        const char* language;
        Rect box;
        Rect portrait;
        bool fromTheRight;
    };
    // The two layouts mirror each other about x = 960, and both span 280 to 1640. The portrait
    // stands left of the English box and right of the Persian one.
    for (const Case& c : {Case{"EN", {440, 60, 1200, 120}, {280, 60, 120, 120}, false},
                          Case{"FA", {280, 60, 1200, 120}, {1520, 60, 120, 120}, true}}) {
        GameWorld world;
        world.engine->scenes().Register("GreyRoom", BuildGreyRoom);
        world.Frames(1);
        world.EnterRoom("GreyRoom");
        // The subtitle carries both texts; the language decides which one appears and from which
        // side it starts.
        world.controller().Language = c.language;
        world.controller().ShowSubTitle(
            true, {{0, platform::ShapeRtl("کجا هستم؟"), "Where am I?", 3, "EL"}});
        world.Frames(2);
        OffscreenPicture shot(*world.engine);
        shot.Draw();
        // Only the outer quarters of the box are counted, 440 to 740 and 1340 to 1640 for English.
        // The line is short enough to leave the far quarter without a single light pixel, which
        // proves its alignment.
        const Rect left{c.box.x, c.box.y, c.box.width / 4, c.box.height};
        const Rect right{c.box.x + c.box.width * 3 / 4, c.box.y, c.box.width / 4, c.box.height};
        EXPECT_GT(shot.LightPixels(c.fromTheRight ? right : left), 200) << c.language;
        EXPECT_EQ(shot.LightPixels(c.fromTheRight ? left : right), 0) << c.language;
        // The speaker's portrait: her face.
        EXPECT_GT(shot.Near(c.portrait, Hex("#e2b48f")), 1000) << c.language;
    }
}

TEST_F(SceneDrawingTest, AFourToThreeScreenLetterboxesTheCameraAndTheInGameUI) {
    world.engine->input().SetScreenSize(1440, 1080);
    world.EnterRoom("GreyRoom");
    ShowInGameButtons();
    // As the camera's crop gives a 16:9 picture on a 4:3 screen.
    platform::Camera::main()->viewport = {0, 0.125f, 1, 0.75f};
    world.Frames(1);
    OffscreenPicture& shot = Picture();
    // A 16:9 band 1440 wide is 810 high, which leaves bars of 135 below and above. The probes are
    // 130 high, at 0 and 950, so each stays 5 pixels clear of the band's edge.
    EXPECT_EQ(shot.Share({0, 0, 1440, 130}, kBlack), 1.0f);
    EXPECT_EQ(shot.Share({0, 950, 1440, 130}, kBlack), 1.0f);
    EXPECT_GT(shot.Share({400, 300, 600, 100}, StoredColour(kGrey)), 0.99f);
    // The inventory button keeps its place in the picture: the top right of the 16:9 band.
    const Rect button{1320 + 4, 135 + 690 + 4, 90 - 8, 90 - 8};
    // The band shows the 1920 x 1080 layout at three quarters: 1760 becomes 1320, 920 becomes 690
    // above the bar of 135, and the width of 120 becomes 90. The 4 pixels trim the button's edge.
    EXPECT_GT(shot.Near(button, Hex("#5d7a3a")), 500);
}

TEST_F(SceneDrawingTest, TheBrightnessSettingDarkensAndLightensThePicture) {
    world.EnterRoom("GreyRoom");
    auto* brightness =
        platform::Scenes().Find("BrightnessSlider")->GetComponent<platform::UISlider>();
    struct Case {
        float brightness;
        float expectedGrey;
    };
    // The middle setting leaves the grey alone. Zero takes off one and a half stops, 0.6 / 2.83 =
    // 0.21, and at 0.75 the grey has already reached full white.
    for (const Case& c : {Case{0.5f, 0.6f}, Case{0, 0.6f / std::exp2(1.5f)}, Case{0.75f, 1}}) {
        brightness->SetValue(c.brightness);
        world.Frames(1);
        EXPECT_GT(
            Picture().Share({400, 300, 600, 100},
                            StoredColour({c.expectedGrey, c.expectedGrey, c.expectedGrey, 1})),
            0.99f)
            << c.brightness;
    }
}

TEST_F(SceneDrawingTest, AFadePanelCoversThePictureAndClearsAsItFadesIn) {
    world.EnterRoom("GreyRoom");
    auto& fade = platform::Camera::main()->gameObject().AddComponent<CameraFade>();
    fade.color = {0.2f, 0, 0, 1};
    world.Frames(2);
    EXPECT_GT(Picture().Share({400, 300, 600, 100}, StoredColour({0.2f, 0, 0, 1})), 0.99f);
    // The panel clears over time, so the world runs three seconds before the plain grey is
    // expected back.
    fade.FadeIn();
    world.RunSeconds(3);
    EXPECT_GT(Picture().Share({400, 300, 600, 100}, StoredColour(kGrey)), 0.99f);
}

TEST_F(SceneDrawingTest, ACharacterFacesTheWayItsScaleTurnsIt) {
    world.EnterRoom("GreyRoom");
    platform::Scene& scene = *world.engine->scenes().activeScene();
    platform::GameObject& hero = scene.CreateObject("Hero");
    hero.SetTag("NavAgent");
    // The sprite sits on a child object, so turning the hero also tests that the parent's scale
    // reaches it.
    scene.CreateObject("Body", &hero).AddComponent<platform::SpriteRenderer>().sprite = "Player";
    world.Frames(1);
    // Camera at the origin, orthographic size 5: 108 pixels to a unit. Her face, at about
    // 1.4 units up, shows more skin on the side she faces.
    const Color skin = Hex("#e2b48f");
    // Two boxes of equal size meet at x = 960, the line the sprite is mirrored about, so their
    // counts can be compared directly.
    const Rect leftOfHead{960 - 40, 540 + 70, 40, 50};
    const Rect rightOfHead{960, 540 + 70, 40, 50};
    OffscreenPicture& right = Picture();
    EXPECT_GT(right.Near(rightOfHead, skin), right.Near(leftOfHead, skin) + 100);
    hero.transform().localScale = {-1, 1, 1};
    world.Frames(1);
    OffscreenPicture& left = Picture();
    EXPECT_GT(left.Near(leftOfHead, skin), left.Near(rightOfHead, skin) + 100);
}

TEST_F(SceneDrawingTest, TheChosenItemFollowsThePointer) {
    world.EnterRoom("GreyRoom");
    ShowInGameButtons();
    GlobalProperties::Inventory()->AddItem("E1R1Crowbar");
    world.Tap({1820, 980});
    // The centre of the first tile, 640 by 770. Tapping it chooses the crowbar and closes the
    // window.
    const Vec2 tile{Tile(0).x + Tile(0).width / 2, Tile(0).y + Tile(0).height / 2};
    world.Tap(tile);
    world.Frames(2);
    ASSERT_FALSE(GlobalProperties::Inventory()->IsWindowOpen());
    OffscreenPicture& shot = Picture();
    // The item is drawn up and to the right of the pointer, which is still where the last tap was;
    // the probe covers 18 to 90 pixels from it on both axes.
    EXPECT_GT(shot.Near({tile.x + 18, tile.y + 18, 72, 72}, kCrowbar), 150);
    // Away from the pointer, the grey room.
    EXPECT_EQ(shot.Near({tile.x - 200, tile.y - 200, 72, 72}, kCrowbar), 0);
}
