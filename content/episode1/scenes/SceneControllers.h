#pragma once

#include "platform/animation.h"

#include <memory>

// A controller that rests in `rest`, plays `play` once when `trigger` is set, and rests again.
std::shared_ptr<platform::AnimatorController> PlayOnTrigger(const char* name, const char* rest,
                                                            const char* trigger,
                                                            platform::AnimatorState play);

// A credits roll: it plays "Roll" (from the start when rollAtStart, else after resting in "Done"),
// again on "Start" or "Reset" from any state, and, when it endsCredits, calls "EndCredits" at its
// end (a logo rolling beside the credits leaves that to the roll it belongs to).
std::shared_ptr<platform::AnimatorController> CreditsRollController(float seconds, bool rollAtStart,
                                                                    bool endsCredits);
