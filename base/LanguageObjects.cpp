/*
 * Turns the controller's language into yes, no or no answer, and switches a pair of objects by it.
 */
#include "base/LanguageObjects.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"

namespace {
void SetActive(const platform::Weak<platform::GameObject>& object, bool active) {
    if (platform::GameObject* target = object.get()) {
        target->SetActive(active);
    }
}
} // namespace

std::optional<bool> ShowsEnglish() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    // The match is exact: "en" gives no answer.
    if (controller == nullptr || (controller->Language != "EN" && controller->Language != "FA")) {
        return std::nullopt;
    }
    return controller->Language == "EN";
}

void ActivateForLanguage(const platform::Weak<platform::GameObject>& english,
                         const platform::Weak<platform::GameObject>& persian) {
    // This tests for an answer, not its value: "FA" gives a present false and still enters the
    // branch.
    if (const std::optional<bool> isEnglish = ShowsEnglish()) {
        SetActive(english, *isEnglish);
        SetActive(persian, !*isEnglish);
    }
}
