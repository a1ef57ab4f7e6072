#include "support/KeypadPanels.h"

#include "content/episode1/scenes/MainCamera.h"
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

constexpr float kKeySize = 80;
constexpr float kDoorRow = 600;
constexpr float kSafeRow = 300;

Vec2 Key(int digit, float row) {
    return digit < 0 ? Vec2{300, row} : Vec2{400 + 100 * static_cast<float>(digit), row};
}

std::string KeyName(int digit) {
    return digit < 0 ? "Button DEL" : "Button (" + std::to_string(digit) + ")";
}

template <class Button> void AddKey(Scene& scene, GameObject& parent, int digit, float row) {
    GameObject& object = scene.CreateObject(KeyName(digit), &parent);
    object.layer = 5;
    const Vec2 centre = Key(digit, row);
    object.AddComponent<platform::UIImage>().rect = {centre.x - kKeySize / 2,
                                                     centre.y - kKeySize / 2, kKeySize, kKeySize};
    auto& press = object.AddComponent<platform::UIButton>();
    auto& button = object.AddComponent<Button>();
    button.Listen(press.onClick, [&button] { button.Tap(); });
}

template <class Button>
void AddPanel(Scene& scene, GameObject& canvas, const char* name, float row, bool buttonsFolder) {
    GameObject& container = scene.CreateObject(name, &canvas);
    GameObject& keypad = scene.CreateObject("Keypad", &container);
    scene.CreateObject("LED", &keypad).AddComponent<platform::UIText>().raycastTarget = false;
    scene.CreateObject("ERR", &keypad).SetActive(false);
    scene.CreateObject("OPEN", &keypad).SetActive(false);
    GameObject& keys = buttonsFolder ? scene.CreateObject("Buttons", &keypad) : keypad;
    for (int digit = -1; digit <= 9; ++digit) {
        AddKey<Button>(scene, keys, digit, row);
    }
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
    return Key(digit, kDoorRow);
}

Vec2 SafeKey(int digit) {
    return Key(digit, kSafeRow);
}
