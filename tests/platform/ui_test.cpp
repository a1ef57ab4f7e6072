/*
 * Exercises canvases, hit testing, buttons, sliders and screen fitting on a small scene: one
 * canvas holding a large image at the back and a small button image in front. The fixture builds
 * that scene before each test. Tests then change components, move a simulated pointer or resize
 * the screen, and read back hit lists, element lists, events and rectangles. The overlap does the
 * work: a point inside the small image tells front from back, and a point outside it reaches the
 * large one alone.
 */
#include "platform/ui.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using platform::GameObject;
using platform::Scene;
using platform::UIImage;

namespace {
struct UITest : ::testing::Test {
    TestWorld world;
    GameObject* canvas = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    platform::UIButton* button = nullptr;
    void SetUp() override {
        world.Load("A", [this](Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<platform::UICanvas>();
            canvas->AddComponent<platform::UIHitTester>();
            canvas->AddComponent<platform::EventSystem>();
            // Creation order decides depth: front is the later child, so it is drawn over back and
            // hit first. It spans 100 to 200 on both axes, back 0 to 400.
            back = &s.CreateObject("back", canvas);
            back->AddComponent<UIImage>().rect = {0, 0, 400, 400};
            front = &s.CreateObject("front", canvas);
            front->AddComponent<UIImage>().rect = {100, 100, 100, 100};
            button = &front->AddComponent<platform::UIButton>();
        });
    }
    std::vector<GameObject*> Hit(platform::Vec2 p) {
        return canvas->GetComponent<platform::UIHitTester>()->HitTest(p);
    }
};
} // namespace

TEST_F(UITest, HitTestListsFrontMostFirst) {
    EXPECT_EQ(Hit({150, 150}), (std::vector<GameObject*>{front, back}));
    EXPECT_EQ(Hit({50, 50}), (std::vector<GameObject*>{back}));
    EXPECT_TRUE(Hit({500, 500}).empty());
}

// A canvas inside another's tree draws and hits its elements at its own sorting order: in
// front of an overlay that sorts above the outer canvas, and only once.
TEST_F(UITest, ANestedCanvasHoldsItsElementsAtItsOwnSortingOrder) {
    platform::Scene& scene = *world.engine->scenes().activeScene();
    GameObject* overlay = &scene.CreateObject("Overlay");
    overlay->AddComponent<platform::UICanvas>().sortingOrder = 5;
    overlay->AddComponent<platform::UIHitTester>();
    scene.CreateObject("closeUp", overlay).AddComponent<UIImage>().rect = {0, 0, 400, 400};
    GameObject* nested = &scene.CreateObject("Nested", canvas);
    nested->AddComponent<platform::UICanvas>().sortingOrder = 20;
    nested->AddComponent<platform::UIHitTester>();
    GameObject* pause = &scene.CreateObject("pause", nested);
    pause->AddComponent<UIImage>().rect = {0, 0, 50, 50};
    world.Frames(1);

    // UIElementsAt looks across canvases, where HitTest asks one. Orders 20, 5 and the outer
    // canvas's default give pause, closeUp, back; front starts at 100 and is missed.
    const std::vector<GameObject*> hits = platform::UIElementsAt({25, 25});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], pause);
    EXPECT_EQ(hits[1]->name, "closeUp");
    EXPECT_EQ(hits[2], back);
    const auto* outer = canvas->GetComponent<platform::UICanvas>();
    // The outer canvas keeps just its two images, so pause is not held by both canvases.
    EXPECT_EQ(outer->Elements().size(), 2u);
    EXPECT_EQ(nested->GetComponent<platform::UICanvas>()->Elements().size(), 1u);
}

// The canvas's elements in drawing order: its own and its active descendants', without those
// of a nearer canvas's tree (the nested canvas's object included) or of an inactive object.
TEST_F(UITest, ACanvasHoldsItsActiveTreeInDrawingOrderButNotANestedCanvassTree) {
    platform::Scene& scene = *world.engine->scenes().activeScene();
    auto& own = canvas->AddComponent<UIImage>();
    GameObject* nested = &scene.CreateObject("Nested", back);
    nested->AddComponent<UIImage>();
    nested->AddComponent<platform::UICanvas>();
    scene.CreateObject("insideNested", nested).AddComponent<UIImage>();
    GameObject* deep = &scene.CreateObject("deep", back);
    auto& deepText = deep->AddComponent<platform::UIText>();
    GameObject* hidden = &scene.CreateObject("hidden", front);
    hidden->AddComponent<UIImage>();
    scene.CreateObject("belowHidden", hidden).AddComponent<UIImage>();
    hidden->SetActive(false);

    // A parent comes before its children, and back's whole branch before front, so deepText
    // precedes front's image although it was created later.
    const std::vector<platform::UIElement*> expected{&own, back->GetComponent<UIImage>(), &deepText,
                                                     front->GetComponent<UIImage>()};
    EXPECT_EQ(canvas->GetComponent<platform::UICanvas>()->Elements(), expected);
    EXPECT_EQ(nested->GetComponent<platform::UICanvas>()->Elements().size(), 2u);
    canvas->SetActive(false);
    EXPECT_TRUE(canvas->GetComponent<platform::UICanvas>()->Elements().empty());
}

TEST_F(UITest, ASecondCanvasOnAnObjectHoldsNothing) {
    // GetComponent goes on returning the first canvas, which keeps both images.
    auto& second = canvas->AddComponent<platform::UICanvas>();
    EXPECT_TRUE(second.Elements().empty());
    EXPECT_EQ(canvas->GetComponent<platform::UICanvas>()->Elements().size(), 2u);
}

TEST_F(UITest, HiddenByScaleOrInactiveElementsAreNotHit) {
    front->transform().localScale = platform::Vec3::Zero();
    EXPECT_EQ(Hit({150, 150}), (std::vector<GameObject*>{back}));
    // front still has zero scale here, so once back is inactive nothing is left to hit, whatever
    // the canvas's own scale.
    canvas->transform().localScale = {0.5f, 0.5f, 1};
    back->SetActive(false);
    EXPECT_TRUE(Hit({150, 150}).empty());
}

TEST_F(UITest, ButtonClicksOnReleaseOverTheElementItWasPressedOn) {
    int clicks = 0;
    auto subscription = button->onClick.Subscribe([&clicks] { ++clicks; });
    world.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    world.Press({150, 150});
    // 350,350 is inside back but outside front, so the release lands on another element and the
    // count stays at 1.
    world.MoveTo({350, 350});
    world.Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, SliderClampsAndReportsChanges) {
    auto& slider = back->AddComponent<platform::UISlider>();
    slider.maxValue = 100;
    float reported = -1;
    auto subscription = slider.onValueChanged.Subscribe([&reported](float v) { reported = v; });
    slider.SetValue(150);
    EXPECT_EQ(slider.value(), 100);
    EXPECT_EQ(reported, 100);
    // back is 400 wide, so x = 100 is a quarter of the way along: 0.25 * 100 = 25.
    world.Press({100, 10});
    EXPECT_FLOAT_EQ(slider.value(), 25);
}

namespace {
struct PressCounter final : platform::Component {
    int presses = 0;
    int drags = 0;
    void OnPressed() override { ++presses; }
    void OnDragged() override { ++drags; }
};
} // namespace

TEST_F(UITest, APressGoesToTheFrontMostElementBeforeAnyColliderAndItsDragsFollow) {
    auto& frontPresses = front->AddComponent<PressCounter>();
    auto& backPresses = back->AddComponent<PressCounter>();
    world.Frames(1);
    world.Press({150, 150});
    // The pointer leaves front for a spot over back, yet the drags stay with the element that took
    // the press.
    world.MoveTo({350, 350});
    world.Frames(1);
    world.Release();
    EXPECT_EQ(frontPresses.presses, 1);
    EXPECT_EQ(frontPresses.drags, 3);
    EXPECT_EQ(backPresses.presses, 0);
    world.Tap({50, 50});
    EXPECT_EQ(backPresses.presses, 1);
}

TEST_F(UITest, LayoutIsFittedIntoTheScreenCentredKeepingItsShape) {
    struct Case {
        int width, height;
        platform::Rect expected;
    };
    const Case cases[] = {
        {1920, 1080, {100, 100, 100, 100}}, // the reference screen itself
        {960, 540, {50, 50, 50, 50}},       // the same shape, smaller
        {1440, 1080, {75, 210, 75, 75}},    // 4:3: bars above and below
        {2160, 1080, {220, 100, 100, 100}}, // 2:1: bars left and right
    };
    // The scale is the smaller of width / 1920 and height / 1080, and the leftover space is split
    // evenly. 1440x1080 gives 0.75: the layout is 810 high, the bars are 135 each, and y = 135 +
    // 75 = 210. No frame runs after the resize, so screenRect has to follow the new size at once.
    for (const Case& c : cases) {
        world.engine->input().SetScreenSize(c.width, c.height);
        EXPECT_EQ(front->GetComponent<UIImage>()->screenRect(), c.expected)
            << c.width << "x" << c.height;
    }
}

TEST_F(UITest, HitTestFollowsTheFittedLayout) {
    world.engine->input().SetScreenSize(1440, 1080);
    // At scale 0.75 front covers x 75 to 150 and y 210 to 285, and back y 135 to 435. So 150,150,
    // which hits front at the reference size, now reaches back alone.
    EXPECT_EQ(Hit({110, 245}), (std::vector<GameObject*>{front, back}));
    EXPECT_EQ(Hit({150, 150}), (std::vector<GameObject*>{back}));
}

TEST_F(UITest, ZeroReferenceLaysOutInScreenPixels) {
    // Without a reference size there is neither scaling nor bars; the fitted layout gave {75, 210,
    // 75, 75} on this same screen.
    canvas->GetComponent<platform::UICanvas>()->referenceResolution = {0, 0};
    world.engine->input().SetScreenSize(1440, 1080);
    EXPECT_EQ(front->GetComponent<UIImage>()->screenRect(), (platform::Rect{100, 100, 100, 100}));
}
