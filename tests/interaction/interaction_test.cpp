/*
 * Checks the order in which Interaction runs its steps from one frame to the next. A small
 * subclass notes each hook and each event by name and then calls the base step; switches let it
 * reset itself on IsDone or hold back the base Interact. Each test sets interactionStarted, runs a
 * few frames and compares the whole list of notes.
 */
#include "interaction/Interaction.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A plain interaction that notes its hooks; a step may reset it.
class NotingInteraction : public Interaction {
public:
    std::vector<std::string> notes;
    bool resetOnDone = false;
    bool waitInInteract = false;

    // Listening starts on the first frame, which SetUp runs before a test begins, so neither event
    // can be missed.
    void OnFirstFrame() override {
        Listen(IsDone, [this] {
            notes.emplace_back("IsDone");
            if (resetOnDone) {
                // Resets from within the event, while the interaction is still working through its
                // steps.
                Reset();
            }
        });
        Listen(Satisfied, [this] { notes.emplace_back("Satisfied"); });
    }

protected:
    void OnUpdate() override { notes.emplace_back("update"); }
    void BeforeInteraction() override {
        notes.emplace_back("before");
        Interaction::BeforeInteraction();
    }
    void Interact() override {
        notes.emplace_back("interact");
        // IsDone comes only after the base step has run; leaving it out keeps the interaction at
        // this stage.
        if (!waitInInteract) {
            Interaction::Interact();
        }
    }
    void AfterInteraction() override {
        notes.emplace_back("after");
        Interaction::AfterInteraction();
    }
};

struct InteractionTest : ::testing::Test {
    TestWorld world;
    // The scene owns the component, so this pointer is good only while that scene stays loaded.
    NotingInteraction* interaction = nullptr;

    void SetUp() override {
        world.Load("Stage", [this](platform::Scene& scene) {
            interaction = &scene.CreateObject("Thing").AddComponent<NotingInteraction>();
        });
        world.Frames(1);
    }
    using Notes = std::vector<std::string>;
};

} // namespace

TEST_F(InteractionTest, AStartedInteractionRunsEveryStepInOneFrameThenStops) {
    world.Frames(1);
    // An interaction that has not been started does not even get its update hook.
    EXPECT_TRUE(interaction->notes.empty());
    interaction->interactionStarted = true;
    // The second frame adds nothing, which shows that the interaction stopped by itself after the
    // first.
    world.Frames(2);
    EXPECT_EQ(interaction->notes,
              (Notes{"update", "before", "interact", "IsDone", "after", "Satisfied"}));
    EXPECT_FALSE(interaction->interactionStarted);
}

TEST_F(InteractionTest, ASatisfiedInteractionRunsOnlyItsUpdateHook) {
    interaction->interactionStarted = true;
    // Satisfied wins over started: three frames give three updates and no step.
    interaction->IsSatisfied = true;
    world.Frames(3);
    EXPECT_EQ(interaction->notes, (Notes{"update", "update", "update"}));
}

TEST_F(InteractionTest, AnIsDoneSubscriberThatResetsEndsTheFrameBeforeSatisfied) {
    interaction->resetOnDone = true;
    interaction->interactionStarted = true;
    world.Frames(1);
    // The after hook still runs following the reset; what the reset prevents is Satisfied.
    EXPECT_EQ(interaction->notes, (Notes{"update", "before", "interact", "IsDone", "after"}));
    EXPECT_FALSE(interaction->interactionStarted);
}

TEST_F(InteractionTest, AnInteractThatWaitsIsCalledAgainEveryFrame) {
    interaction->waitInInteract = true;
    interaction->interactionStarted = true;
    world.Frames(2);
    // Two frames give two updates and two interact calls, but before is noted once: waiting does
    // not repeat the earlier steps.
    EXPECT_EQ(interaction->notes, (Notes{"update", "before", "interact", "update", "interact"}));
}
