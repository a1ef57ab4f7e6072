#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <memory>
#include <string>

namespace platform {

// A video recording: its name and its length in seconds.
struct VideoClip {
    std::string name;
    double length = 0;
};

// Plays a video clip on its object in unscaled time (a paused game does not pause it) and
// reports reaching the clip's end.
class VideoPlayer final : public Component {
public:
    std::shared_ptr<const VideoClip> clip;
    // Starts playing when the component is created.
    bool playOnAwake = true;
    // Starts again from the beginning at the end (still reporting each end).
    bool isLooping = false;
    // Raised each time playback reaches the clip's end.
    Event<VideoPlayer, VideoPlayer&> loopPointReached;

    // Starts the clip from its beginning; does nothing without a clip.
    void Play();
    // Ends playback and rewinds.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds of the clip played so far.
    double time() const { return time_; }

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ReachEnd();

    bool playing_ = false;
    double time_ = 0;
};

// The engine's video service: reports what starts, stops and ends, so a host can show or
// trace it.
class VideoSystem {
public:
    // A clip started playing.
    Event<VideoSystem, const VideoPlayer&, const VideoClip&> started;
    // A playing clip was cut by Stop, a restart or the player's destruction.
    Event<VideoSystem, const VideoPlayer&, const VideoClip&> stopped;
    // A clip played to its end.
    Event<VideoSystem, const VideoPlayer&, const VideoClip&> ended;

private:
    friend class VideoPlayer;
    void OnStarted(const VideoPlayer& player, const VideoClip& clip) const {
        started.Raise(player, clip);
    }
    void OnStopped(const VideoPlayer& player, const VideoClip& clip) const {
        stopped.Raise(player, clip);
    }
    void OnEnded(const VideoPlayer& player, const VideoClip& clip) const {
        ended.Raise(player, clip);
    }
};

} // namespace platform
