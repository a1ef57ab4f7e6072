#include "platform/animation.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>

using platform::Animator;
using platform::AnimatorController;

namespace {

struct AnimatorTest : ::testing::Test {
    TestWorld world;
    Animator* animator = nullptr;

    void SetUp() override {
        world.Load("Stage", [this](platform::Scene& scene) {
            animator = &scene.CreateObject("Actor").AddComponent<Animator>();
        });
        auto controller = std::make_shared<AnimatorController>();
        controller->AddFloat("Speed", 1.5f)
            .AddInt("Step", 2)
            .AddBool("Open", true)
            .AddTrigger("Pickup");
        animator->SetController(controller);
    }
};

} // namespace

TEST_F(AnimatorTest, ParametersStartFromTheControllersDefaultsAndKeepWhatIsSet) {
    EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Step"), 2);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_FALSE(animator->IsTriggerSet("Pickup"));
    animator->SetFloat("Speed", 0);
    animator->SetInteger("Step", 5);
    animator->SetBool("Open", false);
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_EQ(animator->GetInteger("Step"), 5);
    EXPECT_FALSE(animator->GetBool("Open"));
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilReset) {
    animator->SetTrigger("Pickup");
    world.Frames(3);
    EXPECT_TRUE(animator->IsTriggerSet("Pickup"));
    animator->ResetTrigger("Pickup");
    EXPECT_FALSE(animator->IsTriggerSet("Pickup"));
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersChangeNothingAndAreLogged) {
    animator->SetFloat("Jump", 1);
    EXPECT_EQ(animator->GetFloat("Jump"), 0);
    EXPECT_TRUE(world.Logged("animator on \"Actor\" has no float parameter \"Jump\""));
    animator->SetTrigger("Speed");
    EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(world.Logged("has no trigger parameter \"Speed\""));
    EXPECT_FALSE(animator->HasParameter("Jump"));
    EXPECT_TRUE(animator->HasParameter("Speed"));
}

TEST_F(AnimatorTest, SwappingTheControllerStartsItsParametersAfresh) {
    animator->SetFloat("Speed", 2);
    auto other = std::make_shared<AnimatorController>();
    other->AddFloat("Speed");
    animator->SetController(other);
    EXPECT_EQ(animator->controller(), other.get());
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_FALSE(animator->HasParameter("Step"));
    animator->SetController(nullptr);
    EXPECT_FALSE(animator->HasParameter("Speed"));
}
