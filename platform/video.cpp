/*
 * Keeps the playback clock of one clip and tells the video service of each start, cut and end.
 * OnFrame advances the clock and hands over to ReachEnd once it reaches the clip's length.
 */
#include "platform/video.h"

#include "platform/engine.h"

namespace platform {

void VideoPlayer::Play() {
    if (!clip) {
        return;
    }
    if (playing_) {
        Videos().OnStopped(*this, *clip);
    }
    playing_ = true;
    time_ = 0;
    Videos().OnStarted(*this, *clip);
}

void VideoPlayer::Stop() {
    if (playing_ && clip) {
        Videos().OnStopped(*this, *clip);
    }
    playing_ = false;
    time_ = 0;
}

void VideoPlayer::OnCreated() {
    if (playOnAwake) {
        Play();
    }
}

void VideoPlayer::OnFrame() {
    if (!playing_ || !clip) {
        return;
    }
    time_ += GameTime().unscaledDeltaTime();
    if (time_ >= clip->length) {
        ReachEnd();
    }
}

void VideoPlayer::OnDestroyed() {
    Stop();
}

void VideoPlayer::ReachEnd() {
    // Keeps the clip alive through both calls below, as a handler may replace or clear it. The
    // playback state is settled before they run, so a handler that calls Play or Stop has the last
    // word.
    const std::shared_ptr<const VideoClip> played = clip;
    if (isLooping) {
        time_ = 0;
    } else {
        playing_ = false;
        time_ = played->length;
    }
    Videos().OnEnded(*this, *played);
    loopPointReached.Raise(*this);
}

} // namespace platform
