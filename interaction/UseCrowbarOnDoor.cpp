/*
 * Adds a crank sound and a spoken refusal to the ordinary item use, and lets the keypad's result
 * decide whether the use is finished.
 */
#include "interaction/UseCrowbarOnDoor.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "interaction/KeypadButton.h"
#include "platform/text.h"
#include "presentation/AudioManager.h"

void UseCrowbarOnDoor::BeforeInteraction() {
    UseItem::BeforeInteraction();
    if (playerIsInPlace) {
        AudioManager::PlayIfLoaded("FX_CrowbarCrank", false);
    }
}

void UseCrowbarOnDoor::AfterInteraction() {
    AfterInteractionComplete = true;
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->ShowSubTitle(true, {Dialog{0, platform::ShapeRtl("نمی تونم با دیلم بازش کنم!"),
                                               "I can't open it with crowbar!", 3, "EL"}});
    }
}

void UseCrowbarOnDoor::OnSatisfied() {
    UseItem::OnSatisfied();
    // Must follow the base call, since it overrides IsSatisfied: while the keypad is unopened the
    // crowbar can be tried again.
    IsSatisfied = KeypadButton::accessGranted();
}
