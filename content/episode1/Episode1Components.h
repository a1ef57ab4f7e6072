#pragma once

#include "content/rooms/ComponentRegistry.h"

// Every component type the episode's scene files may name: the common ones and the episode's.
const ComponentRegistry& Episode1Components();
