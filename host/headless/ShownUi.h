#pragma once

#include "host/headless/Trace.h"
#include "platform/object.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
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
    // An object path ("a/b") resolved against the hierarchy once: every object the path could
    // name, in lookup order, so a check only asks which of them is active now. Finds what
    // SceneManager::Find would.
    class ResolvedPath {
    public:
        explicit ResolvedPath(std::string_view path) : path_(path) {}
        void Resolve();
        platform::GameObject* Find() const;

    private:
        struct Candidate {
            platform::Weak<platform::GameObject> head;
            platform::Weak<platform::GameObject> target;
        };
        std::string_view path_;
        std::vector<Candidate> candidates_;
    };
    struct Watched {
        ResolvedPath path;
        const char* label;
        bool shown = false;
    };
    void ResolveIfTheHierarchyChanged();
    void CheckCountdown();

    Trace& trace_;
    std::vector<Watched> watched_;
    ResolvedPath timer_{"Timer"};
    ResolvedPath timerText_{"Timer/TimerText"};
    std::uint64_t resolvedAt_ = std::numeric_limits<std::uint64_t>::max();
    std::string countdownShown_;
};
