#pragma once

#include "platform/component.h"

// The language-specific parts of a credits roll, as the in-game credits reset them; the
// episode's roll derives from it.
class CreditsRollParts : public platform::Component {
public:
    platform::Weak<platform::GameObject> logo_EN;
    platform::Weak<platform::GameObject> logo_FA;
    platform::Weak<platform::GameObject> imageEn;
    platform::Weak<platform::GameObject> imageFa;
};
