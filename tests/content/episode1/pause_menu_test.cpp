#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "inventory/InventoryManager.h"
#include "navigation/NavAgent.h"
#include "platform/ui.h"
#include "support/Room5World.h"
#include "support/UiTaps.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char* const kResume = "MenuManager/Menus/MainMenu/MenuItems_EN/Resume_EN";

// What the player must always see and reach, in front of any close-up.
const char* const kAlwaysInFront[] = {"SettingsButtonContainer", "Timer", "SubtitleContainer",
                                      "MenuManager"};

// The canvas the shared object's elements are drawn on, shown or not.
const platform::UICanvas& CanvasOf(const std::string& name) {
    const platform::Transform* t = GlobalProperties::GameController()->transform().FindDeep(name);
    for (; t->gameObject().GetComponent<platform::UICanvas>() == nullptr; t = t->parent()) {
    }
    return *t->gameObject().GetComponent<platform::UICanvas>();
}

// The element drawn last at the point, as the window draws: canvases by sorting order, each in
// its drawing order.
const platform::GameObject* DrawnOnTopAt(platform::Vec2 point) {
    auto canvases = platform::Scenes().FindObjectsOfType<platform::UICanvas>();
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const platform::GameObject* top = nullptr;
    for (const platform::UICanvas* canvas : canvases) {
        for (const platform::UIElement* element : canvas->Elements()) {
            if (element->visible() && element->screenRect().Contains(point)) {
                top = &element->gameObject();
            }
        }
    }
    return top;
}

bool IsSelfOrBelow(const platform::GameObject* object, const std::string& top) {
    for (const platform::Transform* t = object != nullptr ? &object->transform() : nullptr;
         t != nullptr; t = t->parent()) {
        if (t->gameObject().name == top) {
            return true;
        }
    }
    return false;
}

platform::Vec2 CentreOf(const std::string& name) {
    return platform::Scenes()
        .Find(name)
        ->GetComponent<platform::UIElement>()
        ->screenRect()
        .Center();
}

} // namespace

// Every close-up of every room (the board, the keypads, the fuse box, the blueprint, the laptop)
// sorts behind the pause button and menu, the countdown and the subtitles.
TEST(PauseAboveCloseUps, EveryRoomsCloseUpsSortBehindThePauseUiTheCountdownAndTheSubtitles) {
    GameWorld world;
    world.Frames(1);
    for (int room = 1; room <= 9; ++room) {
        const std::string scene = "E1_R" + std::to_string(room);
        world.EnterRoom(scene);
        world.Frames(1);
        for (const platform::UICanvas* canvas :
             platform::Scenes().FindObjectsOfType<platform::UICanvas>()) {
            if (IsSelfOrBelow(&canvas->gameObject(), "GameController")) {
                continue;
            }
            for (const char* shared : kAlwaysInFront) {
                EXPECT_GT(CanvasOf(shared).sortingOrder, canvas->sortingOrder)
                    << scene << ": " << canvas->gameObject().name << " over " << shared;
            }
        }
    }
}

TEST(PauseAboveCloseUps, TheFuseBoxCloseUpShowsTheCountdownTheSuccessLineAndThePauseButton) {
    Room5World world;
    world.Hold("E1R3ToolBox");
    world.EnterFrom(5, 2);
    world.StartCountdown();
    world.OpenView();
    EXPECT_TRUE(IsSelfOrBelow(DrawnOnTopAt(CentreOf("Timer")), "Timer"));
    world.OpenFuseBoxDoor();
    world.UseTool("Pliers", "Yellow2");
    world.UseTool("Pliers", "Blue1");
    world.RunSeconds(0.5);
    ASSERT_TRUE(world.ViewShown());
    ASSERT_EQ(world.lines.back(), "The device is stopped working!");
    EXPECT_TRUE(IsSelfOrBelow(DrawnOnTopAt(CentreOf("SubtitleContainer")), "SubtitleContainer"));
    EXPECT_TRUE(IsSelfOrBelow(DrawnOnTopAt(CentreOf("SettingsButton")), "SettingsButton"));
    TapUi(world, "SettingsButton");
    EXPECT_EQ(world.engine->time().timeScale(), 0);
    TapUi(world, kResume);
    EXPECT_EQ(world.engine->time().timeScale(), 1);
}

TEST(PauseMenu, WhileItIsShownNothingBehindItTakesATap) {
    Room5World world;
    world.EnterFrom(5, 9);
    world.Hold("E1R3ToolBox");
    world.Frames(2);
    const platform::Vec2 standing = world.agentPosition();
    TapUi(world, "SettingsButton");
    world.TapElement("InventoryButton");
    EXPECT_FALSE(GlobalProperties::Inventory()->IsWindowOpen());
    world.TapAt({-5, -2});
    TapUi(world, kResume);
    world.RunSeconds(3);
    EXPECT_LT(platform::Vec2::Distance(world.agentPosition(), standing), 0.01f);
    EXPECT_FALSE(GlobalProperties::Inventory()->IsWindowOpen());
}

// The press on the pause button and on Resume belongs to the menu: the walk to a door goes on.
TEST(PauseMenu, PausingOnTheWayToADoorStillGoesThroughIt) {
    EpisodeWorld world;
    world.EnterFrom(2, 1);
    world.TapObject("Door_R6");
    world.RunSeconds(0.5);
    TapUi(world, "SettingsButton");
    world.RunSeconds(1);
    TapUi(world, kResume);
    EXPECT_TRUE(world.RunUntilScene("E1_R6"));
}
