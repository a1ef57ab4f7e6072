#include "OffscreenPicture.h"
#include "content/episode1/scenes/MainCamera.h"
#include "core/base/GlobalProperties.h"
#include "host/window/Palette.h"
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
    AddMainCamera(scene).GetComponent<platform::Camera>()->backgroundColor = kGrey;
}

struct SceneDrawingTest : ::testing::Test {
    GameWorld world;

    void SetUp() override {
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
        picture = std::make_unique<OffscreenPicture>(*world.engine);
        picture->Draw();
        return *picture;
    }
    std::unique_ptr<OffscreenPicture> picture;
};

// The inventory tile rectangles of the persistent UI on a 1920 x 1080 screen.
Rect Tile(int index) {
    return {500.0f + static_cast<float>(index % 3) * 320,
            660.0f - static_cast<float>(index / 3) * 250, 280, 220};
}

Rect Inside(Rect r, float margin) {
    return {r.x + margin, r.y + margin, r.width - 2 * margin, r.height - 2 * margin};
}

} // namespace

TEST_F(SceneDrawingTest, TheOpenInventoryShowsItsWindowTilesAndTheHeldItemsByName) {
    world.EnterRoom("GreyRoom");
    ShowInGameButtons();
    GlobalProperties::Inventory()->AddItem("E1R1Crowbar");
    world.Tap({1820, 980});
    ASSERT_TRUE(GlobalProperties::Inventory()->IsWindowOpen());
    OffscreenPicture& shot = Picture();

    // The window's own colour shows between the tiles; the tiles show theirs.
    EXPECT_GT(shot.Share({470, 150, 20, 780}, StoredColour(ColourOfName("Inventory"))), 0.9f);
    EXPECT_GT(shot.Share(Inside(Tile(4), 4), StoredColour(ColourOfName("Tile (5)"))), 0.9f);
    // The first tile shows the crowbar's picture, labelled; an empty tile has no label.
    EXPECT_GT(shot.Share(Inside(Tile(0), 16), StoredColour(ColourOfName("Item_E1R1Crowbar"))),
              0.5f);
    EXPECT_GT(shot.LightPixels(Tile(0)), 100);
    EXPECT_EQ(shot.LightPixels(Inside(Tile(4), 2)), 0);
    // The backdrop darkens the grey room around the window.
    const Color darkened = StoredColour({0.6f * 0.4f, 0.6f * 0.4f, 0.6f * 0.4f, 1});
    EXPECT_GT(shot.Share({40, 300, 200, 400}, darkened), 0.9f);
}

TEST_F(SceneDrawingTest, TheKeypadShowsEveryKeyWithItsName) {
    world.EnterRoom("KeypadRoom");
    world.Frames(1);
    OffscreenPicture& shot = Picture();
    for (int digit = -1; digit <= 9; ++digit) {
        const Vec2 key = DoorKey(digit);
        const Rect face{key.x - 36, key.y - 36, 72, 72};
        const char* name = digit < 0 ? "Button DEL" : nullptr;
        const std::string label = name != nullptr ? name : "Button (" + std::to_string(digit) + ")";
        EXPECT_GT(shot.Share(face, StoredColour(ColourOfName(label))), 0.6f) << label;
        EXPECT_GT(shot.LightPixels(face), 20) << label;
    }
    // Between the rows there is only the room's black background.
    EXPECT_EQ(shot.Share({300, 420, 1200, 60}, kBlack), 1.0f);
}

TEST(SubtitleDrawing, EnglishLinesStartLeftAndPersianOnesEndRightWithTheSpeaker) {
    struct Case {
        const char* language;
        Rect box;
        Rect portrait;
        bool fromTheRight;
    };
    for (const Case& c : {Case{"EN", {440, 60, 1200, 120}, {280, 60, 120, 120}, false},
                          Case{"FA", {280, 60, 1200, 120}, {1520, 60, 120, 120}, true}}) {
        GameWorld world;
        world.engine->scenes().Register("GreyRoom", BuildGreyRoom);
        world.Frames(1);
        world.EnterRoom("GreyRoom");
        world.controller().Language = c.language;
        world.controller().ShowSubTitle(
            true, {{0, platform::ShapeRtl("کجا هستم؟"), "Where am I?", 3, "EL"}});
        world.Frames(2);
        OffscreenPicture shot(*world.engine);
        shot.Draw();
        const Rect left{c.box.x, c.box.y, c.box.width / 4, c.box.height};
        const Rect right{c.box.x + c.box.width * 3 / 4, c.box.y, c.box.width / 4, c.box.height};
        EXPECT_GT(shot.LightPixels(c.fromTheRight ? right : left), 200) << c.language;
        EXPECT_EQ(shot.LightPixels(c.fromTheRight ? left : right), 0) << c.language;
        // The speaker's portrait, labelled with its picture's name.
        EXPECT_GT(shot.Share(Inside(c.portrait, 4), StoredColour(ColourOfName("Portrait_EL"))),
                  0.5f)
            << c.language;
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
    EXPECT_EQ(shot.Share({0, 0, 1440, 130}, kBlack), 1.0f);
    EXPECT_EQ(shot.Share({0, 950, 1440, 130}, kBlack), 1.0f);
    EXPECT_GT(shot.Share({400, 300, 600, 100}, StoredColour(kGrey)), 0.99f);
    // The inventory button keeps its place in the picture: the top right of the 16:9 band.
    const Rect button{1320 + 4, 135 + 690 + 4, 90 - 8, 90 - 8};
    EXPECT_GT(shot.Share(button, StoredColour(ColourOfName("InventoryButton"))), 0.5f);
}

TEST_F(SceneDrawingTest, TheBrightnessSettingDarkensAndLightensThePicture) {
    world.EnterRoom("GreyRoom");
    auto* brightness =
        platform::Scenes().Find("BrightnessSlider")->GetComponent<platform::UISlider>();
    struct Case {
        float brightness;
        float expectedGrey;
    };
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
    fade.FadeIn();
    world.RunSeconds(3);
    EXPECT_GT(Picture().Share({400, 300, 600, 100}, StoredColour(kGrey)), 0.99f);
}

TEST_F(SceneDrawingTest, ACharacterIsAFigureFacingTheWayItsScaleTurnsIt) {
    world.EnterRoom("GreyRoom");
    platform::GameObject& hero = world.engine->scenes().activeScene()->CreateObject("Hero");
    hero.SetTag("NavAgent");
    world.Frames(1);
    const Color skin = StoredColour({0.93f, 0.8f, 0.66f, 1});
    // Camera at the origin, orthographic size 5: 108 pixels to a unit. The head spans
    // x -0.225 .. 0.225 at y 1.35; the nose sticks out 0.3 to the facing side.
    const Vec2 rightOfHead{960 + 0.3f * 108, 540 + 1.35f * 108};
    const Vec2 leftOfHead{960 - 0.3f * 108, 540 + 1.35f * 108};
    OffscreenPicture& right = Picture();
    EXPECT_EQ(right.At(rightOfHead), skin);
    EXPECT_NE(right.At(leftOfHead), skin);
    hero.transform().localScale = {-1, 1, 1};
    world.Frames(1);
    OffscreenPicture& left = Picture();
    EXPECT_EQ(left.At(leftOfHead), skin);
    EXPECT_NE(left.At(rightOfHead), skin);
}
