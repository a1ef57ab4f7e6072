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
    // The countdown's text as last checked; empty while it is not shown.
    const std::string& countdown() const { return countdownShown_; }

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
