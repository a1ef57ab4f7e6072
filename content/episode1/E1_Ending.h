#pragma once

#include "platform/component.h"
#include "platform/video.h"

// The ending: plays its video over a cleared screen and leads to the credits at the video's end
// or at any press.
class E1_Ending : public platform::Component {
public:
    platform::Weak<platform::VideoPlayer> player;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void VideoEnded();
};
