/*
 * Builds a keypad overlay on its own canvas: a half-transparent background, a readout with two
 * hidden indicators, and a row of eleven keys. DoorKeypadKey is the one source of key positions,
 * used here to place the keys and offered to callers, so both agree. A press goes from a key's
 * UIButton to Tap on the KeypadButton of the same object.
 */
#include "content/episode1/scenes/DoorKeypadPanel.h"

#include "content/episode1/E1_R1_KeypadContainer.h"
#include "interaction/KeypadButton.h"
#include "platform/ui.h"

#include <string>

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {
constexpr float kKeySize = 80;
constexpr float kRow = 600;

std::string KeyName(int digit) {
    return digit < 0 ? "Button DEL" : "Button (" + std::to_string(digit) + ")";
}

void AddKey(Scene& scene, GameObject& keys, int digit) {
    GameObject& object = scene.CreateObject(KeyName(digit), &keys);
    object.layer = 5;
    const Vec2 centre = DoorKeypadKey(digit);
    // The rectangle starts at a corner, so half a key is taken off the centre: digit 3 has its
    // centre at (700, 600) and its corner at (660, 560).
    object.AddComponent<platform::UIImage>().rect = {centre.x - kKeySize / 2,
                                                     centre.y - kKeySize / 2, kKeySize, kKeySize};
    auto& press = object.AddComponent<platform::UIButton>();
    auto& button = object.AddComponent<KeypadButton>();
    // The lambda refers to the component, not to a local, and the subscription is handed to that
    // same component to keep.
    button.Keep(press.onClick.Subscribe([&button] { button.Tap(); }));
}
} // namespace

Vec2 DoorKeypadKey(int digit) {
    return digit < 0 ? Vec2{300, kRow} : Vec2{400 + 100 * static_cast<float>(digit), kRow};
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
    GameObject& keypad = scene.CreateObject("Keypad", &container);
    scene.CreateObject("LED", &keypad).AddComponent<platform::UIText>().raycastTarget = false;
    scene.CreateObject("ERR", &keypad).SetActive(false);
    scene.CreateObject("OPEN", &keypad).SetActive(false);
    GameObject& keys = scene.CreateObject("Buttons", &keypad);
    // Starting at -1 makes "Button DEL" in the same loop, as the first key.
    for (int digit = -1; digit <= 9; ++digit) {
        AddKey(scene, keys, digit);
    }
    return container;
}
