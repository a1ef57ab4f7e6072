/*
 * Small steps for the intro: one fires an animator trigger on an object that may be null, the
 * other asks the game controller, if there is one, to enter the first room.
 */
#include "content/episode1/IntroSteps.h"

#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/animation.h"

void SetTriggerOn(platform::GameObject* object, std::string_view trigger) {
    auto* animator = object != nullptr ? object->GetComponent<platform::Animator>() : nullptr;
    if (animator != nullptr) {
        animator->SetTrigger(trigger);
    }
}

void LoadRoomOne() {
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->LoadRoom(1, 1);
    }
}
