#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

// The held items and the inventory window, on the object "Inventory".
class InventoryManager : public platform::Component {
public:
    platform::Weak<platform::GameObject> inventoryBackground;
    platform::Weak<platform::GameObject> InventoryLeftSidePanel;
    platform::Weak<platform::GameObject> InventoryRightSidePanel;
    // The window's open scale, taken on its first frame.
    platform::Vec3 defaultScale = platform::Vec3::One();

    // Shrinks the window and releases the input lock; false when it was closed already.
    bool CloseWindow();
    // The window is open while its scale is not zero.
    bool IsWindowOpen() const;

    // Starts closed, remembering the scale it was built with.
    void OnFirstFrame() override;
};
