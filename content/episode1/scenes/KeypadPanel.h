#pragma once

#include "platform/geometry.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <string>

// A room's own UI canvas, drawn over the shared one at that sorting order.
platform::GameObject& AddOverlayCanvas(platform::Scene& scene, const char* name, int sortingOrder);
// A UI element of the canvas (layer "UI") with an image over the screen rectangle.
platform::UIImage& AddOverlayImage(platform::Scene& scene, const char* name,
                                   platform::GameObject& parent, platform::Rect rect);

// The screen centre of a key of a keypad row at height `row`: digit 0 to 9, or -1 for
// "Button DEL".
platform::Vec2 KeypadKey(int digit, float row);
// "Button (d)" for a digit, "Button DEL" for -1.
std::string KeypadKeyName(int digit);

// Adds "Keypad" under the panel, with the text "LED" and the indicators "ERR" and "OPEN" (off).
platform::GameObject& AddKeypad(platform::Scene& scene, platform::GameObject& panel);

// Adds the keys "Button DEL" and "Button (0)" … "Button (9)" of a keypad in one row under the
// parent, each a UI button whose press taps its Button component.
template <class Button>
void AddKeypadKeys(platform::Scene& scene, platform::GameObject& parent, float row) {
    constexpr float kKeySize = 80;
    for (int digit = -1; digit <= 9; ++digit) {
        platform::GameObject& object = scene.CreateObject(KeypadKeyName(digit), &parent);
        object.layer = 5;
        const platform::Vec2 centre = KeypadKey(digit, row);
        object.AddComponent<platform::UIImage>().rect = {
            centre.x - kKeySize / 2, centre.y - kKeySize / 2, kKeySize, kKeySize};
        auto& press = object.AddComponent<platform::UIButton>();
        auto& button = object.AddComponent<Button>();
        button.Listen(press.onClick, [&button] { button.Tap(); });
    }
}

// The door keypad overlay "KeypadContainer" on a canvas of its own (drawn over the room): a
// full-screen background that closes it, "Keypad" with "LED", "ERR", "OPEN" and, under
// "Keypad/Buttons", the keys in one row at y = 600.
platform::GameObject& AddDoorKeypadPanel(platform::Scene& scene);

// The screen centre of a door key.
platform::Vec2 DoorKeypadKey(int digit);
