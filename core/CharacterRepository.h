#pragma once

#include "platform/component.h"

// The speakers of the subtitles, on the subtitle container.
class CharacterRepository : public platform::Component {};
