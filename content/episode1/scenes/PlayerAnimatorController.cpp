/*
 * Builds the player's animation state machine once and hands the same one to every caller.
 * Movement states follow the float "Speed", while actions interrupt any state on a trigger and
 * then blend back to "Idle".
 */
#include "content/episode1/scenes/PlayerAnimatorController.h"

using platform::AnimatorConditionMode;
using platform::AnimatorController;
using platform::AnimatorTransition;

namespace {
// "Speed" is 0 standing, 1 walking and 2 running; each foot touches the floor once per cycle of
// the walking and running clips (`PlayerFootsteps` hears it).
void AddLocomotion(AnimatorController& controller) {
    controller.AddState({"Idle", "", 1.5f, true})
        .AddState(
            {"Walk", "", 0.8f, true, {{0.2f, "footlefttouchfloor"}, {0.6f, "footrighttouchfloor"}}})
        .AddState({"Run",
                   "",
                   0.5f,
                   true,
                   {{0.12f, "footlefttouchfloor"}, {0.37f, "footrighttouchfloor"}}});
    auto speed = [](const char* from, const char* to, AnimatorConditionMode mode, float at) {
        // The thresholds lie halfway between the speed values, so small deviations around 0, 1 or
        // 2 do not switch states.
        return AnimatorTransition{from, to, {{"Speed", mode, at}}, false, 1, 0.1f};
    };
    // Order matters where two conditions hold: from "Idle" at speed 2 both 1.5 and 0.5 are
    // exceeded, and listing "Run" first skips "Walk". Likewise "Run" tries "Idle" before "Walk".
    controller.AddTransition(speed("Idle", "Run", AnimatorConditionMode::Greater, 1.5f))
        .AddTransition(speed("Idle", "Walk", AnimatorConditionMode::Greater, 0.5f))
        .AddTransition(speed("Walk", "Run", AnimatorConditionMode::Greater, 1.5f))
        .AddTransition(speed("Walk", "Idle", AnimatorConditionMode::Less, 0.5f))
        .AddTransition(speed("Run", "Idle", AnimatorConditionMode::Less, 0.5f))
        .AddTransition(speed("Run", "Walk", AnimatorConditionMode::Less, 1.5f));
}

// From any state on the trigger, back to "Idle" once most of the clip has played.
void AddAction(AnimatorController& controller, const char* trigger, const char* tag, float length) {
    controller.AddState({trigger, tag, length, false});
    // The trigger's name is also the state's name. Leaving at 0.8 of the clip means 0.96 s for the
    // 1.2 s "Pickup_Sit".
    controller
        .AddTransition({"", trigger, {{trigger, AnimatorConditionMode::If, 0}}, false, 1, 0.1f})
        .AddTransition({trigger, "Idle", {}, true, 0.8f, 0.2f});
}
} // namespace

std::shared_ptr<const AnimatorController> PlayerAnimatorController() {
    // Built on the first call; const, because all users share it.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto built = std::make_shared<AnimatorController>();
        built->name = "Player";
        built->AddFloat("Speed")
            .AddTrigger("Pickup")
            .AddTrigger("Pickup_Sit")
            .AddTrigger("UseItem");
        AddLocomotion(*built);
        AddAction(*built, "Pickup", "Pickup", 1.0f);
        AddAction(*built, "Pickup_Sit", "Pickup", 1.2f);
        AddAction(*built, "UseItem", "Action", 1.0f);
        return built;
    }();
    return controller;
}
