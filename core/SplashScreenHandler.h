#pragma once

#include "platform/component.h"
#include "platform/ui.h"

#include <string>

// Shows the splash picture of the game's language.
class SplashScreenHandler : public platform::Component {
public:
    platform::Weak<platform::UIImage> splashImage;
    std::string englishImage;
    std::string persianImage;

    void OnFirstFrame() override;
};
