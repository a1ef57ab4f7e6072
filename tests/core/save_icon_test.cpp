/*
 * Checks how long the save icon stays visible, told by its scale of one or zero, and which events
 * and animation trigger go with it.
 */
#include "base/GlobalProperties.h"
#include "core/SaveGameIcon.h"
#include "platform/animation.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

TEST(SaveGameIcon, ShowsForItsSavingTimeAndTriggersTheAnimation) {
    GameWorld world;
    world.Frames(2);
    SaveGameIcon* icon = GlobalProperties::SaveGameIcon();
    ASSERT_NE(icon, nullptr);
    auto* animator = icon->gameObject().GetComponent<platform::Animator>();
    int shown = 0;
    int hidden = 0;
    auto onShow = icon->ShowIcon.Subscribe([&shown] { ++shown; });
    auto onHide = icon->HideIcon.Subscribe([&hidden] { ++hidden; });

    icon->Show();
    EXPECT_EQ(icon->transform().localScale, platform::Vec3::One());
    EXPECT_TRUE(animator->IsTriggerSet("Saving"));
    // 1.9 and then 0.2 seconds bracket the showing time: visible at 1.9, gone at 2.1.
    world.RunSeconds(1.9);
    EXPECT_EQ(icon->transform().localScale, platform::Vec3::One());
    world.RunSeconds(0.2);
    EXPECT_EQ(icon->transform().localScale, platform::Vec3::Zero());
    EXPECT_EQ(shown, 1);
    // An icon whose time runs out raises no HideIcon; the explicit Hide below does.
    EXPECT_EQ(hidden, 0);

    icon->Show();
    icon->Hide();
    EXPECT_EQ(icon->transform().localScale, platform::Vec3::Zero());
    EXPECT_FALSE(animator->IsTriggerSet("Saving"));
    EXPECT_EQ(hidden, 1);
}
