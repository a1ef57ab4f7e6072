#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

// The icon that shows for a while whenever the game saves, on the object "SaveGameIcon".
class SaveGameIcon : public platform::Component {
public:
    // Seconds the icon stays visible.
    float savingTime = 2.0f;
    // The icon's visible scale; scene data.
    platform::Vec3 scale = platform::Vec3::One();
    platform::Event<SaveGameIcon> ShowIcon;
    platform::Event<SaveGameIcon> HideIcon;

    // Shows the icon for savingTime seconds of game time.
    void Show();
    // Hides the icon at once.
    void Hide();

private:
    platform::Routine ShowForAWhile();
};
