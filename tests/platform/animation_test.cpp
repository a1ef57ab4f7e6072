/*
 * Tests the animator in two parts: its parameters, and the states they drive. The first fixture
 * uses a controller without states, so values change only when a test sets them. The second builds
 * a small graph of Idle, Walk and Pickup, in which parameters fire transitions, some transitions
 * blend over time, and states raise events to a receiver on the same object. Time comes from world
 * frames, or from direct Advance calls where a test needs an exact point within a state.
 */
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
        // The float, int and bool defaults differ from 0 and false, so a default cannot be
        // mistaken for an unset value.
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
    // No transition exists here to consume the trigger, and frames alone must not clear it.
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
    // The new controller gives no default, so the value is 0 and neither the 2 set before nor the
    // old 1.5.
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_FALSE(animator->HasParameter("Step"));
    animator->SetController(nullptr);
    EXPECT_FALSE(animator->HasParameter("Speed"));
}

namespace {

using platform::AnimationEvent;
using platform::AnimatorConditionMode;
using platform::AnimatorState;
using platform::AnimatorTransition;

struct Footsteps final : platform::Component, platform::AnimationEventReceiver {
    std::vector<std::string> calls;
    // The result tells the animator whether the name was handled. A refused name with no other
    // receiver leads to the log entry that the events test looks for.
    bool ReceiveAnimationEvent(std::string_view name) override {
        if (name != "step") {
            return false;
        }
        calls.emplace_back(name);
        return true;
    }
};

// Idle <-> Walk on "Speed"; any state -> "Pickup" (tagged) on the trigger, back after 80 %.
std::shared_ptr<AnimatorController> ActorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("Speed").AddTrigger("Pickup").AddTrigger("Unused");
    // The values are name, tag, length in seconds, loop flag, and events with their times. Idle is
    // added first and is therefore the starting state.
    controller->AddState({"Idle", "", 1, true, {}})
        .AddState({"Walk", "", 0.5f, true, {AnimationEvent{0.1f, "step"}}})
        .AddState({"Pickup", "Pickup", 1, false, {AnimationEvent{0.5f, "missing"}}});
    // The trailing values of a transition say whether it waits for an exit time, that time as a
    // fraction of the state, and the length of the blend. Pickup is entered at once with a blend
    // of 0.1 and left from 0.8 with a blend of 0.2.
    controller->AddTransition({"Idle", "Walk", {{"Speed", AnimatorConditionMode::Greater, 0.5f}}})
        .AddTransition({"Walk", "Idle", {{"Speed", AnimatorConditionMode::Less, 0.5f}}})
        .AddTransition({"", "Pickup", {{"Pickup", AnimatorConditionMode::If, 0}}, false, 1, 0.1f})
        .AddTransition({"Pickup", "Idle", {}, true, 0.8f, 0.2f});
    return controller;
}

struct AnimatorStatesTest : ::testing::Test {
    TestWorld world;
    Animator* animator = nullptr;
    Footsteps* footsteps = nullptr;

    void SetUp() override {
        world.Load("Stage", [this](platform::Scene& scene) {
            auto& actor = scene.CreateObject("Actor");
            animator = &actor.AddComponent<Animator>();
            footsteps = &actor.AddComponent<Footsteps>();
        });
        animator->SetController(ActorController());
        world.Frames(1);
    }
};

} // namespace

TEST_F(AnimatorStatesTest, PlaysTheFirstStateAndFollowsConditionsBothWays) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetFloat("Speed", 1);
    world.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_FALSE(animator->IsInTransition());
    animator->SetFloat("Speed", 0);
    world.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorStatesTest, ATriggerIsConsumedByTheTransitionItFiresAndOthersStaySet) {
    animator->SetTrigger("Pickup");
    animator->SetTrigger("Unused");
    world.Frames(1);
    EXPECT_FALSE(animator->IsTriggerSet("Pickup"));
    EXPECT_TRUE(animator->IsTriggerSet("Unused"));
    EXPECT_TRUE(animator->IsInTransition());
    // The 0.1 blend is still running after one frame, and until it ends the current state is the
    // one being left.
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorStatesTest, ATaggedStateIsLeftThroughATransitionAfterItsExitTime) {
    std::vector<std::string> entered;
    auto subscription = animator->stateEntered.Subscribe(
        [&entered](const std::string& name) { entered.push_back(name); });
    animator->SetTrigger("Pickup");
    world.Frames(1);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentStateTag(), "Pickup");
    EXPECT_FALSE(animator->IsInTransition());
    animator->Advance(0.69f); // 0.79 of the state, blend time included
    EXPECT_FALSE(animator->IsInTransition());
    // 0.79 + 0.02 = 0.81 passes the exit time of 0.8 and starts the blend back. Pickup stays
    // current until the further 0.2 below completes it.
    animator->Advance(0.02f);
    EXPECT_TRUE(animator->IsCurrentStateTagged("Pickup"));
    EXPECT_TRUE(animator->IsInTransition());
    animator->Advance(0.2f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(entered, (std::vector<std::string>{"Pickup", "Idle"}));
}

TEST_F(AnimatorStatesTest, EventsCallTheNamedOperationOncePerPassAndUnansweredOnesAreLogged) {
    animator->SetFloat("Speed", 1);
    world.Frames(1);
    // The event is crossed at 0.1, 0.6 and 1.1 s, and a single long step must report each
    // crossing.
    animator->Advance(1.2f); // three passes over 0.1 s in a 0.5 s loop
    EXPECT_EQ(footsteps->calls.size(), 3u);
    animator->Play("Pickup");
    animator->Advance(0.6f);
    EXPECT_TRUE(world.Logged("animation event \"missing\" on \"Actor\" has no receiver"));
}

TEST_F(AnimatorStatesTest, PlaybackSpeedScalesTheFrameTime) {
    animator->Play("Pickup");
    animator->speed = 0;
    world.RunSeconds(2);
    EXPECT_EQ(animator->currentStateName(), "Pickup");
    animator->speed = 2;
    // 0.45 s at speed 2 moves 0.9 s into the state: past the exit at 0.8 but short of 1.0, where
    // the blend would be over.
    world.RunSeconds(0.45);
    EXPECT_TRUE(animator->IsInTransition());
}

TEST_F(AnimatorStatesTest, SwappingTheControllerRestartsFromItsFirstState) {
    animator->Play("Pickup");
    // Even an equal graph counts as a new controller and drops the state in play.
    animator->SetController(ActorController());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->IsInTransition());
    animator->Play("Nowhere");
    EXPECT_TRUE(world.Logged("has no state \"Nowhere\""));
}

TEST_F(AnimatorStatesTest, APausedGameHoldsGameTimeAnimatorsAndMovesUnscaledOnes) {
    const struct {
        Animator::UpdateMode mode;
        bool moves;
    } cases[] = {{Animator::UpdateMode::Normal, false}, {Animator::UpdateMode::UnscaledTime, true}};
    for (const auto& c : cases) {
        animator->Play("Pickup");
        animator->updateMode = c.mode;
        world.engine->time().SetTimeScale(0);
        // 0.9 s falls inside the blend window from 0.8 to 1.0, so an animator that moves is caught
        // in transition, while a held one is still at the start of Pickup.
        world.RunSeconds(0.9);
        EXPECT_EQ(animator->IsInTransition(), c.moves);
        // Restored because the next round shares this world.
        world.engine->time().SetTimeScale(1);
    }
}
