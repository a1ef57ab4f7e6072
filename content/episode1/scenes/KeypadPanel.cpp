/*
 * Holds the building blocks for overlays and keypads, and puts them together into the door keypad.
 * KeypadKey sets where keys go, both for the keys that AddKeypadKeys makes and for the centres
 * that DoorKeypadKey reports, so they agree as long as both use the same row. AddOverlayCanvas and
 * AddOverlayImage give their objects the UI layer, so callers need not set it.
 */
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
    // Keys are 100 apart: digit 0 is at x = 400 and digit 9 at 1300, with "Button DEL" one step to
    // the left of 0. Every negative digit counts as that key.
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

GameObject& AddOverlayCanvas(Scene& scene, const char* name, int sortingOrder) {
    GameObject& canvas = scene.CreateObject(name);
    canvas.layer = 5;
    canvas.AddComponent<platform::UICanvas>().sortingOrder = sortingOrder;
    canvas.AddComponent<platform::UIHitTester>();
    return canvas;
}

platform::UIImage& AddOverlayImage(Scene& scene, const char* name, GameObject& parent,
                                   platform::Rect rect) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.layer = 5;
    auto& image = object.AddComponent<platform::UIImage>();
    image.rect = rect;
    return image;
}

GameObject& AddDoorKeypadPanel(Scene& scene) {
    GameObject& canvas = AddOverlayCanvas(scene, "KeypadCanvas", 10);
    auto& background = AddOverlayImage(scene, "KeypadContainer", canvas, {0, 0, 1920, 1080});
    background.color = {0, 0, 0, 0.5f};
    GameObject& container = background.gameObject();
    container.AddComponent<E1_R1_KeypadContainer>();
    GameObject& keypad = AddKeypad(scene, container);
    // The row must be the one DoorKeypadKey uses, or the centres it reports would miss the keys.
    AddKeypadKeys<KeypadButton>(scene, scene.CreateObject("Buttons", &keypad), kDoorRow);
    return container;
}
