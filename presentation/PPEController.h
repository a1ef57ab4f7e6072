#pragma once

#include "platform/component.h"

// Marks the post-processing controller of a scene; it has no behaviour of its own.
class PPEController : public platform::Component {};
