#pragma once

#include "presentation/PlaySound.h"

// The keypad panels' own sound player; a PlaySound with nothing of its own.
class KeypadSound : public PlaySound {};
