#pragma once

#include "platform/component.h"

// The full-screen dissolve that rooms fade in with.
class DesolveScreen : public platform::Component {};
