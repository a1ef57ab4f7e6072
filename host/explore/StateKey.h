#pragma once

#include "host/explore/GameProbe.h"

#include <string>

// The key of an explored state: equal keys are states with the same future. It is a digest
// of every field of the observation, each field named so no two fields can run together.
std::string StateKey(const game_probe::Observation& seen);
// The text the key digests, one field a line, for a maintainer who asks why two states differ.
std::string StateKeyText(const game_probe::Observation& seen);
