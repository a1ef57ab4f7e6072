#pragma once

#include "platform/scene.h"

class Credits_Animation;

// Adds the credits roll "CreditsRoll" (logos and texts in both languages) below the parent.
Credits_Animation& AddCreditsRoll(platform::Scene& scene, platform::GameObject& parent,
                                  bool rollAtStart);
