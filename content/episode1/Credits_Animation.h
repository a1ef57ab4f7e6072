#pragma once

#include "presentation/CreditsRollParts.h"

// The language-specific parts of a credits roll: only those of the game's language are active.
class Credits_Animation : public CreditsRollParts {
public:
    void OnFirstFrame() override;
};
