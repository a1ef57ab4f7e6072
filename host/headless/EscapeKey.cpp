#include "host/headless/EscapeKey.h"

#include "platform/ui.h"
#include "presentation/ShowMenus_InGame.h"

#include <vector>

namespace {

// While the in-game menu shows, the item that leaves the page shown: a settings panel's return,
// else the menu's resume (names end in the language's suffix).
const platform::UIElement* InGameMenuWayBack(platform::Engine& engine) {
    const auto managers = engine.scenes().FindObjectsOfType<ShowMenus_InGame>();
    if (managers.empty()) {
        return nullptr;
    }
    std::vector<platform::UIButton*> buttons;
    managers.front()->gameObject().GetComponentsInChildren(buttons);
    const platform::UIElement* resume = nullptr;
    for (const platform::UIButton* button : buttons) {
        const auto* element = button->gameObject().GetComponent<platform::UIElement>();
        if (element == nullptr || !element->visible() || !button->interactable) {
            continue;
        }
        const std::string& name = button->gameObject().name;
        if (name.starts_with("Return")) {
            return element;
        }
        if (name.starts_with("Resume")) {
            resume = element;
        }
    }
    return resume;
}

} // namespace

std::optional<platform::Vec2> EscapeTapPoint(platform::Engine& engine) {
    if (const platform::UIElement* back = InGameMenuWayBack(engine)) {
        return back->screenRect().Center();
    }
    // The player's own way in: the settings button, which shows only in a room.
    const platform::GameObject* button = engine.scenes().Find("SettingsButtonContainer");
    const auto* element = button != nullptr ? button->GetComponent<platform::UIElement>() : nullptr;
    if (element != nullptr && element->visible()) {
        return element->screenRect().Center();
    }
    return std::nullopt;
}
