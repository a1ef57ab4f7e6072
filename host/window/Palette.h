#pragma once

#include "platform/geometry.h"

#include <string_view>

// The colour a shape is drawn in when all the host knows of it is its name: muted, so labels
// and texts stay readable on it, and the same for the same name on every run.
platform::Color ColourOfName(std::string_view name);
