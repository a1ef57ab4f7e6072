/*
 * Shrinks the keypad overlay to zero scale when a UI click reports the overlay itself as the first
 * object hit.
 */
#include "content/episode1/E1_R7_KeypadContainer.h"

#include "base/GlobalProperties.h"

void E1_R7_KeypadContainer::OnFirstFrame() {
    if (ClickDetector* detector = GlobalProperties::ClickDetector()) {
        Listen(detector->UIElementClicked, [this](const ClickDetector::ClickList& clicks) {
            ClickDetector_UIElementClicked(clicks);
        });
    }
}

void E1_R7_KeypadContainer::ClickDetector_UIElementClicked(
    const ClickDetector::ClickList& clickData) {
    // The empty test must come first, since front on an empty list is undefined.
    if (!clickData.empty() && clickData.front().itemObject == &gameObject()) {
        transform().localScale = platform::Vec3::Zero();
    }
}
