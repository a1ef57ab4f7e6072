#pragma once

#include "platform/component.h"

// Plays the game's sounds and music by name.
class AudioManager : public platform::Component {};
