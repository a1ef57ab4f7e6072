/*
 * Switches a pair of objects to the controller's language, each on its own, so a missing one does
 * not keep the other from changing.
 */
#include "core/base/LanguageObjects.h"

#include "core/base/GameControllerBase.h"
#include "core/base/GlobalProperties.h"

namespace {
void SetActive(const platform::Weak<platform::GameObject>& object, bool active) {
    if (platform::GameObject* target = object.get()) {
        target->SetActive(active);
    }
}
} // namespace

void ActivateForLanguage(const platform::Weak<platform::GameObject>& english,
                         const platform::Weak<platform::GameObject>& persian) {
    const GameControllerBase* controller = GlobalProperties::Controller();
    // Other languages leave here, so below this check "not EN" can only mean "FA".
    if (controller == nullptr || (controller->Language != "EN" && controller->Language != "FA")) {
        return;
    }
    const bool isEnglish = controller->Language == "EN";
    SetActive(english, isEnglish);
    SetActive(persian, !isEnglish);
}
