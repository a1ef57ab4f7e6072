#include "presentation/Credits_Animation.h"

#include "core/base/GameControllerBase.h"
#include "core/base/GlobalProperties.h"

namespace {
void SetActive(const platform::Weak<platform::GameObject>& object, bool active) {
    if (platform::GameObject* target = object.get()) {
        target->SetActive(active);
    }
}
} // namespace

void Credits_Animation::OnFirstFrame() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    if (controller == nullptr || (controller->Language != "EN" && controller->Language != "FA")) {
        return;
    }
    const bool english = controller->Language == "EN";
    SetActive(imageEn, english);
    SetActive(logo_EN, english);
    SetActive(imageFa, !english);
    SetActive(logo_FA, !english);
}
