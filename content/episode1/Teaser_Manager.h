#pragma once

#include "platform/component.h"

// The teaser of the next episode: fades in the teaser of the language; once faded in, a tap on
// its control fades out to the main menu.
class Teaser_Manager : public platform::Component {
public:
    platform::Weak<platform::GameObject> teaser_EN;
    platform::Weak<platform::GameObject> teaser_FA;
    bool isFadedIn = false;

    // Fades out, once faded in; ignored before.
    void OnTap();

    void OnFirstFrame() override;
};
