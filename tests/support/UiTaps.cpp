/*
 * Looks the element up in the loaded scenes and taps its centre; a missing object, one without a
 * UIElement and a hidden one fail alike, without ending the test.
 */
#include "support/UiTaps.h"

#include "platform/ui.h"

#include <gtest/gtest.h>
#include <string>

void TapUi(TestWorld& world, std::string_view name) {
    const platform::GameObject* object = platform::Scenes().Find(name);
    const auto* element = object != nullptr ? object->GetComponent<platform::UIElement>() : nullptr;
    if (element == nullptr || !element->visible()) {
        ADD_FAILURE() << "no UI element \"" << std::string(name) << "\" is shown";
        return;
    }
    world.Tap(element->screenRect().Center());
}
