#pragma once

#include "support/TestWorld.h"

#include <string_view>

// Taps the centre of the named UI element ("a/b" finds b below the first active a), as a player
// would; fails the test when no such element is shown.
void TapUi(TestWorld& world, std::string_view name);
