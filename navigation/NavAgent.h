#pragma once

#include "platform/component.h"

// The player character's walking component, found through the tag "NavAgent".
class NavAgent : public platform::Component {};
