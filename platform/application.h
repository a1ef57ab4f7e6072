#pragma once

namespace platform {

// Process-level settings the game asks of its host, and the quit request.
class Application {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    // Frames per second the host aims for; -1 is the host's own choice.
    int targetFrameRate = -1;
    // Seconds before the screen dims; kNeverSleep keeps it on.
    int sleepTimeout = kSystemSleepSetting;

    // Asks the host to end the application after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

} // namespace platform
