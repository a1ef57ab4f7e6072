#pragma once

#include "platform/component.h"

namespace platform {
class Animator;
class UIImage;
} // namespace platform

// The picture of an item shown at the moment it is picked up. Its animator opens it on bool
// "Open" and closes it again through the state "PopUpClose".
class ItemInfoPopUp : public platform::Component {
public:
    platform::Weak<platform::Animator> animator;
    platform::Weak<platform::UIImage> image;

    // Shows the picture of the object's Item and opens the pop-up.
    void ShowPopUp(platform::GameObject& item);
    // Lets the pop-up close.
    void HidePopUp();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPressed() override { HidePopUp(); }
};
