#pragma once

#include "platform/component.h"

// A developer control's operation: forgets every stored preference.
class ResetPlayerPrefs : public platform::Component {
public:
    // Deletes every key of the preference store.
    void Reset();
};
