/*
 * Hides the keypad overlay when the overlay's own object heads the list of a reported UI click.
 */
#include "content/episode1/E1_R1_KeypadContainer.h"

#include "base/GlobalProperties.h"
#include "content/rooms/RoomScript.h"

void E1_R1_KeypadContainer::OnFirstFrame() {
    if (ClickDetector* detector = GlobalProperties::ClickDetector()) {
        Listen(detector->UIElementClicked, [this](const ClickDetector::ClickList& clickData) {
            ClickDetector_UIElementClicked(clickData);
        });
    }
}

void E1_R1_KeypadContainer::ClickDetector_UIElementClicked(
    const ClickDetector::ClickList& clickData) {
    // The empty check guards front(), which is undefined on an empty list. A key at the head of
    // the list leaves the overlay open.
    if (!clickData.empty() && clickData.front().itemObject == &gameObject()) {
        RoomScript::SetShown(&gameObject(), false);
    }
}
