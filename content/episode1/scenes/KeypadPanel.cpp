#include "content/episode1/scenes/KeypadPanel.h"

#include "content/episode1/E1_R1_KeypadContainer.h"
#include "interaction/KeypadButton.h"

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {
constexpr float kDoorRow = 600;
} // namespace

Vec2 KeypadKey(int digit, float row) {
    return digit < 0 ? Vec2{300, row} : Vec2{400 + 100 * static_cast<float>(digit), row};
}

std::string KeypadKeyName(int digit) {
    return digit < 0 ? "Button DEL" : "Button (" + std::to_string(digit) + ")";
}

GameObject& AddKeypad(Scene& scene, GameObject& panel) {
    GameObject& keypad = scene.CreateObject("Keypad", &panel);
    scene.CreateObject("LED", &keypad).AddComponent<platform::UIText>().raycastTarget = false;
    scene.CreateObject("ERR", &keypad).SetActive(false);
    scene.CreateObject("OPEN", &keypad).SetActive(false);
    return keypad;
}

Vec2 DoorKeypadKey(int digit) {
    return KeypadKey(digit, kDoorRow);
}

GameObject& AddDoorKeypadPanel(Scene& scene) {
    GameObject& canvas = scene.CreateObject("KeypadCanvas");
    canvas.layer = 5;
    canvas.AddComponent<platform::UICanvas>().sortingOrder = 10;
    canvas.AddComponent<platform::UIHitTester>();
    GameObject& container = scene.CreateObject("KeypadContainer", &canvas);
    container.layer = 5;
    auto& background = container.AddComponent<platform::UIImage>();
    background.rect = {0, 0, 1920, 1080};
    background.color = {0, 0, 0, 0.5f};
    container.AddComponent<E1_R1_KeypadContainer>();
    GameObject& keypad = AddKeypad(scene, container);
    AddKeypadKeys<KeypadButton>(scene, scene.CreateObject("Buttons", &keypad), kDoorRow);
    return container;
}
