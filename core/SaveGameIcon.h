#pragma once

#include "platform/component.h"

// The icon that shows while the game saves.
class SaveGameIcon : public platform::Component {};
