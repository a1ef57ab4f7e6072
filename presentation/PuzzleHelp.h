#pragma once

#include "platform/component.h"

// The puzzle-help figure that shows the current hint.
class PuzzleHelp : public platform::Component {};
