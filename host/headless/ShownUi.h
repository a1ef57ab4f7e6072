#pragma once

#include "host/headless/Trace.h"

#include <string>
#include <vector>

// Traces what a player would see change on screen, checked after every frame: the menus and
// their panels shown or hidden, and the countdown's text while it is shown.
class ShownUi {
public:
    explicit ShownUi(Trace& trace);

    // Compares the screen with the last frame's and traces each change.
    void Check();

private:
    struct Watched {
        const char* path;
        const char* label;
        bool shown = false;
    };
    void CheckCountdown();

    Trace& trace_;
    std::vector<Watched> watched_;
    std::string countdownShown_;
};
