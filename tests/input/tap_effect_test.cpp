/*
 * Checks when the controller's tap effect plays, where it appears and how long it lasts. Presses
 * go through the whole game world, so the first two tests also cover the conditions that decide
 * whether a touch starts the effect; the last one calls Play directly to check a restart. The
 * particle system tells whether a burst is visible, and the effect's started flag whether it was
 * set off.
 */
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "input/TapEffect.h"
#include "inventory/InventoryManager.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

using platform::Vec3;

namespace {
struct TapEffectTest : ::testing::Test {
    GameWorld world;
    TapEffect* effect = nullptr;
    void SetUp() override {
        world.Frames(1);
        world.EnterRoom("TestRoom");
        world.RunSeconds(1);
        effect = world.controller().tapEffectScript.get();
        ASSERT_NE(effect, nullptr);
    }
    bool Bursting() const {
        return effect->gameObject().GetComponent<platform::ParticleSystem>()->isPlaying();
    }
};
} // namespace

TEST_F(TapEffectTest, PlaysWhereAnInteractableObjectWasTouched) {
    // The touch is half a unit off the crate's centre in both directions, which tells the touched
    // point apart from the object's own position.
    world.Press(GameWorld::Screen(3.5f, 0.5f));
    EXPECT_TRUE(Bursting());
    EXPECT_TRUE(effect->started);
    EXPECT_NEAR(effect->transform().position().x, 3.5f, 1e-4);
    EXPECT_NEAR(effect->transform().position().y, 0.5f, 1e-4);
    world.Release();
    // The burst is over within 0.6 s even though the finger was lifted at once.
    world.RunSeconds(0.6);
    EXPECT_FALSE(Bursting());
}

TEST_F(TapEffectTest, StaysOffForUntaggedObjectsOpenInventoryAndShownKeypad) {
    world.Tap(GameWorld::Screen(0, -3)); // floor: listed layer, not tagged
    EXPECT_FALSE(effect->started);

    // The inventory counts as open by its scale, so One opens it for this check and Zero shuts it
    // again.
    GlobalProperties::Inventory()->transform().localScale = Vec3::One();
    world.Tap(GameWorld::Screen(3, 0));
    EXPECT_FALSE(effect->started);
    GlobalProperties::Inventory()->transform().localScale = Vec3::Zero();

    // A new object has full scale, so the mere presence of one with this name counts as a shown
    // keypad; scaling it to zero hides it.
    platform::Scenes().activeScene()->CreateObject("KeypadContainer");
    world.Tap(GameWorld::Screen(3, 0));
    EXPECT_FALSE(effect->started);
    platform::Scenes().Find("KeypadContainer")->transform().localScale = Vec3::Zero();
    // The same tap now works, which shows that the keypad alone held the effect back.
    world.Tap(GameWorld::Screen(3, 0));
    EXPECT_TRUE(effect->started);
}

TEST_F(TapEffectTest, PlayingAgainRestartsColourAndTimer) {
    effect->Play({1, 1}, TapEffect::EffectType::Notification);
    auto* particles = effect->gameObject().GetComponent<platform::ParticleSystem>();
    EXPECT_EQ(particles->startColor, effect->notificationColor);
    world.RunSeconds(0.4);
    effect->Play({2, 2}, TapEffect::EffectType::Normal);
    EXPECT_EQ(particles->startColor, effect->normalColor);
    // This is 0.8 s after the first Play but 0.4 s after the second, so particles still playing
    // prove that the timer began anew. At 0.6 s after the second they must have stopped.
    world.RunSeconds(0.4);
    EXPECT_TRUE(particles->isPlaying());
    world.RunSeconds(0.2);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FALSE(effect->started);
}
