#include "content/episode1/scenes/SafeKeypadPanel.h"

#include "content/episode1/E1_R7_KeypadContainer.h"
#include "interaction/SafeKeypadButton.h"
#include "platform/ui.h"

#include <string>

using platform::GameObject;
using platform::Rect;
using platform::Scene;
using platform::Vec2;

namespace {
constexpr float kKeySize = 120;

GameObject& Element(Scene& scene, const std::string& name, GameObject& parent, Rect rect) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.layer = 5;
    object.AddComponent<platform::UIImage>().rect = rect;
    return object;
}

void AddKey(Scene& scene, GameObject& keypad, int digit) {
    const Vec2 centre = SafePanelKey(digit);
    GameObject& key =
        Element(scene, digit < 0 ? "Button DEL" : "Button (" + std::to_string(digit) + ")", keypad,
                {centre.x - kKeySize / 2, centre.y - kKeySize / 2, kKeySize, kKeySize});
    auto& press = key.AddComponent<platform::UIButton>();
    auto& button = key.AddComponent<SafeKeypadButton>();
    button.Listen(press.onClick, [&button] { button.Tap(); });
}
} // namespace

Vec2 SafePanelKey(int digit) {
    if (digit < 0) {
        return {1110, 280};
    }
    if (digit == 0) {
        return {960, 280};
    }
    const int index = digit - 1;
    return {810.0f + 150.0f * static_cast<float>(index % 3),
            700.0f - 140.0f * static_cast<float>(index / 3)};
}

GameObject& AddSafeKeypadPanel(Scene& scene, GameObject& canvas) {
    GameObject& container = Element(scene, "SafeKeypadContainer", canvas, {0, 0, 1920, 1080});
    container.GetComponent<platform::UIImage>()->color = {0, 0, 0, 0.7f};
    container.AddComponent<E1_R7_KeypadContainer>();
    GameObject& keypad = Element(scene, "Keypad", container, {700, 200, 520, 760});
    GameObject& led = scene.CreateObject("LED", &keypad);
    auto& text = led.AddComponent<platform::UIText>();
    text.rect = {760, 820, 400, 100};
    text.raycastTarget = false;
    scene.CreateObject("ERR", &keypad).SetActive(false);
    scene.CreateObject("OPEN", &keypad).SetActive(false);
    for (int digit = -1; digit <= 9; ++digit) {
        AddKey(scene, keypad, digit);
    }
    return container;
}
