/*
 * Shows and hides the credits by setting the scale of their objects to one or zero. RestartCredits
 * shows them and triggers the animators. They close through EndCredits, called either by the
 * animation event of that name or by a press seen in OnFrame.
 */
#include "presentation/CreditsInGame.h"

#include "base/GameControllerBase.h"
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "presentation/CreditsRollParts.h"

namespace {
void SetScale(const platform::Weak<platform::GameObject>& object, platform::Vec3 scale) {
    if (platform::GameObject* target = object.get()) {
        target->transform().localScale = scale;
    }
}

// A missing object or one without an animator is passed over, so callers need not check their
// references.
void Reset(const platform::GameObject* object) {
    if (auto* animator = object != nullptr ? object->GetComponent<platform::Animator>() : nullptr) {
        animator->SetTrigger("Reset");
    }
}
} // namespace

void CreditsInGame::RestartCredits() {
    GameGlobalProperties::DisablePPE();
    SetScale(creditsBackground, platform::Vec3::One());
    SetScale(creditsContainer, platform::Vec3::One());
    const platform::GameObject* roll = creditsObject.get();
    Reset(roll);
    const auto* parts = roll != nullptr ? roll->GetComponent<CreditsRollParts>() : nullptr;
    const GameControllerBase* controller = GlobalProperties::Controller();
    // The background, container and roll are already set by now, so a missing part or controller
    // costs only the logo's reset. A language other than the two below also resets no logo.
    if (parts == nullptr || controller == nullptr) {
        return;
    }
    if (controller->Language == "EN") {
        Reset(parts->logo_EN.get());
    } else if (controller->Language == "FA") {
        Reset(parts->logo_FA.get());
    }
}

void CreditsInGame::HideCredits() {
    const CreditsInGame* credits = platform::Scenes().FindObjectOfType<CreditsInGame>();
    // Without credits in the scene the camera's post-processing is left alone too.
    if (credits == nullptr) {
        return;
    }
    SetScale(credits->creditsContainer, platform::Vec3::Zero());
    SetScale(credits->creditsBackground, platform::Vec3::Zero());
    const platform::Camera* camera = platform::Camera::main();
    if (auto* stack = camera != nullptr
                          ? camera->gameObject().GetComponent<platform::PostProcessStack>()
                          : nullptr) {
        stack->enabled = true;
    }
}

void CreditsInGame::EndCredits() {
    HideCredits();
    GameGlobalProperties::EnablePPE();
}

bool CreditsInGame::ReceiveAnimationEvent(std::string_view functionName) {
    // The string must match the function name in the animation's event; renaming the method alone
    // does not change it.
    return platform::CallAnimationEvent(*this, functionName,
                                        {{"EndCredits", &CreditsInGame::EndCredits}});
}

void CreditsInGame::OnFrame() {
    // Shown is asked first, so a press while the credits are hidden does not run EndCredits and
    // its EnablePPE.
    if (Shown() && platform::Pointer().GetButtonDown()) {
        EndCredits();
    }
}

// The container's scale is itself the record of being shown, with no separate flag to keep in
// step. A missing container counts as hidden.
bool CreditsInGame::Shown() const {
    const platform::GameObject* container = creditsContainer.get();
    return container != nullptr && container->transform().localScale != platform::Vec3::Zero();
}
