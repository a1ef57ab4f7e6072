#pragma once

#include "platform/animation.h"

#include <memory>

// A controller that rests in `rest`, plays `play` once when `trigger` is set, and rests again.
std::shared_ptr<platform::AnimatorController> PlayOnTrigger(const char* name, const char* rest,
                                                            const char* trigger,
                                                            platform::AnimatorState play);

// A credits roll: it plays "Roll" (from the start when rollAtStart, else after resting in "Done"),
// again on "Start" or "Reset" from any state, and calls "EndCredits" at its end.
std::shared_ptr<platform::AnimatorController> CreditsRollController(float seconds,
                                                                    bool rollAtStart);
