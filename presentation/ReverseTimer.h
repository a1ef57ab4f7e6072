#pragma once

#include "platform/component.h"

// The game's one countdown, on the object "Timer".
class ReverseTimer : public platform::Component {
public:
    int minutes = 0;
    int seconds = 0;
    int currentMinutes = 0;
    int currentSeconds = 0;
    bool isWorking = false;
};
