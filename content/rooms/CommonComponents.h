#pragma once

#include "content/rooms/ComponentRegistry.h"

// Registers the engine's and the subsystems' component types every episode's scenes use.
void RegisterCommonComponents(ComponentRegistry& registry);
