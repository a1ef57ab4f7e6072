/*
 * Assembles the safe's keypad overlay from the shared keypad helpers, over a half-transparent
 * black background that fills the canvas.
 */
#include "content/episode1/scenes/SafeKeypadPanel.h"

#include "content/episode1/E1_R7_KeypadContainer.h"
#include "content/episode1/scenes/KeypadPanel.h"
#include "interaction/SafeKeypadButton.h"

namespace {
constexpr float kSafeRow = 300;
} // namespace

// Uses the same row height as the keys added below, so the two have to keep sharing that constant.
platform::Vec2 SafePanelKey(int digit) {
    return KeypadKey(digit, kSafeRow);
}

platform::GameObject& AddSafeKeypadPanel(platform::Scene& scene, platform::GameObject& canvas) {
    auto& background = AddOverlayImage(scene, "SafeKeypadContainer", canvas, {0, 0, 1920, 1080});
    background.color = {0, 0, 0, 0.5f};
    platform::GameObject& container = background.gameObject();
    container.AddComponent<E1_R7_KeypadContainer>();
    AddKeypadKeys<SafeKeypadButton>(scene, AddKeypad(scene, container), kSafeRow);
    return container;
}
