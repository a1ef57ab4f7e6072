#pragma once

#include "platform/component.h"

// The picture of an item shown at the moment it is picked up.
class ItemInfoPopUp : public platform::Component {};
