/*
 * Builds two small animator controllers in code, each with a resting state and a playing state.
 * The state added first is the one the controller starts in.
 */
#include "content/episode1/scenes/SceneControllers.h"

using platform::AnimatorConditionMode;
using platform::AnimatorController;

std::shared_ptr<AnimatorController> PlayOnTrigger(const char* name, const char* rest,
                                                  const char* trigger,
                                                  platform::AnimatorState play) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    controller->AddTrigger(trigger);
    // The name is copied before play is moved into the controller, as the transitions below still
    // need it.
    const std::string playing = play.name;
    controller->AddState({rest, "", 1, true}).AddState(std::move(play));
    // The way back has no condition: it is taken when the played state reaches its end.
    controller->AddTransition({rest, playing, {{trigger, AnimatorConditionMode::If, 0}}})
        .AddTransition({playing, rest, {}, true, 1});
    return controller;
}

std::shared_ptr<AnimatorController> CreditsRollController(float seconds, bool rollAtStart,
                                                          bool endsCredits) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "CreditsRoll";
    controller->AddTrigger("Start").AddTrigger("Reset");
    platform::AnimatorState roll{"Roll", "", seconds, false};
    if (endsCredits) {
        // The event is placed at the roll's full length, so a roll of 30 seconds calls EndCredits
        // at 30.
        roll.events = {{seconds, "EndCredits"}};
    }
    platform::AnimatorState done{"Done", "", 1, true};
    controller->AddState(rollAtStart ? roll : done).AddState(rollAtStart ? done : roll);
    // The empty source name stands for any state, Roll included, so a trigger during the roll
    // starts it over.
    for (const char* trigger : {"Start", "Reset"}) {
        controller->AddTransition(
            {"", "Roll", {{trigger, AnimatorConditionMode::If, 0}}, false, 1, 0, true});
    }
    controller->AddTransition({"Roll", "Done", {}, true, 1});
    return controller;
}
