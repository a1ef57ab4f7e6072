#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

#include <string>

// The button that opens and closes the inventory window, on the object "InventoryButton"
// (which also carries the button's image and a UI button bound to OnClick).
class InventoryButton : public platform::Component {
public:
    // The button's pictures while the window is closed / open.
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
    // Closes the window when it is open, opens it otherwise.
    void OnClick();
    // Opens the window, plays its sound and shows the open picture at scale 0.7.
    void OpenInventory();
    // Closes the window and shows the closed picture at scale 1.200049.
    void CloseInventory();
    // CloseInventory while the window is open; nothing otherwise, so a hidden button stays
    // hidden.
    void CloseOpenInventory();

private:
    void SetPicture(const std::string& sprite);
};
