#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <string>

// The button that opens and closes the inventory window, on the object "InventoryButton".
class InventoryButton : public platform::Component {
public:
    std::string beforeOpen;
    std::string afterOpen;
    platform::Weak<platform::GameObject> background;
    // The button's normal scale, shared by every instance.
    static platform::Vec3 scale;
    platform::Vec3 backgroundScale;

    // Stores the normal scales of the background and of the button.
    void SetScale(platform::Vec3 mainScale, platform::Vec3 iconScale);
    // Shrinks the button and its background to nothing.
    void Hide();
    // Gives the button and its background their normal scales.
    void Show();
};
