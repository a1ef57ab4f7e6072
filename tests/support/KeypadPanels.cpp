/*
 * Puts a door keypad and a safe keypad on one canvas and gives the screen points of their keys.
 * Building and tapping share the row constants, so moving a row moves both.
 */
#include "support/KeypadPanels.h"

#include "content/episode1/scenes/KeypadPanel.h"
#include "content/episode1/scenes/MainCamera.h"
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

constexpr float kDoorRow = 600;
constexpr float kSafeRow = 300;

template <class Button>
void AddPanel(Scene& scene, GameObject& canvas, const char* name, float row, bool buttonsFolder) {
    GameObject& keypad = AddKeypad(scene, scene.CreateObject(name, &canvas));
    // The keys' parent is either a new "Buttons" folder or the keypad itself; for the safe no
    // folder object is created.
    AddKeypadKeys<Button>(scene, buttonsFolder ? scene.CreateObject("Buttons", &keypad) : keypad,
                          row);
}

} // namespace

void BuildKeypadRoom(Scene& scene) {
    AddMainCamera(scene);
    AddKeypadPanels(scene);
}

void AddKeypadPanels(Scene& scene) {
    GameObject& canvas = scene.CreateObject("KeypadCanvas");
    canvas.AddComponent<platform::UICanvas>().sortingOrder = 10;
    canvas.AddComponent<platform::UIHitTester>();
    AddPanel<KeypadButton>(scene, canvas, "KeypadContainer", kDoorRow, true);
    AddPanel<SafeKeypadButton>(scene, canvas, "SafeKeypadContainer", kSafeRow, false);
}

Vec2 DoorKey(int digit) {
    // DoorKey(5) and SafeKey(5) differ in the row alone: 600 against 300.
    return KeypadKey(digit, kDoorRow);
}

Vec2 SafeKey(int digit) {
    return KeypadKey(digit, kSafeRow);
}
