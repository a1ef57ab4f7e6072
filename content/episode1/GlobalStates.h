#pragma once

#include "base/GlobalState.h"

// Whether the state of the record "*" exists and is true.
bool IsGlobalStateSet(GlobalState::Id id);
// Sets the state true (nothing without it); with `store`, stores the record "*" again.
void SetGlobalState(GlobalState::Id id, bool store = false);
