/*
 * Turns an animation event into a subtitle line and keeps the figure facing the character.
 * ReceiveAnimationEvent maps the event name "ShowHelp" to ShowHelp, which refreshes the hint and
 * hands it to the game controller. OnFrame works apart from that path and touches only the
 * figure's own scale.
 */
#include "presentation/PuzzleHelpAnimator.h"

#include "base/GameControllerBase.h"
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"

#include <cmath>

namespace {
constexpr float kHintSeconds = 5;
} // namespace

void PuzzleHelpAnimator::ShowHelp() {
    // Comes before the controller check, so the hint is refreshed even when no controller can show
    // it.
    GameGlobalProperties::UpdateHelp();
    GameControllerBase* controller = GlobalProperties::Controller();
    if (controller == nullptr) {
        return;
    }
    Dialog line;
    line.Index = 0;
    line.characterSerial = "ELG";
    line.EnText = GameGlobalProperties::currentPuzzleHint_EN;
    line.FaText = GameGlobalProperties::currentPuzzleHint_FA;
    line.Time = kHintSeconds;
    controller->ShowSubTitle(true, {line});
}

bool PuzzleHelpAnimator::ReceiveAnimationEvent(std::string_view functionName) {
    return platform::CallAnimationEvent(*this, functionName,
                                        {{"ShowHelp", &PuzzleHelpAnimator::ShowHelp}});
}

// The character is found by its tag, so the figure needs nothing of navigation.
void PuzzleHelpAnimator::OnFrame() {
    const platform::GameObject* character = platform::Scenes().FindWithTag("NavAgent");
    if (character == nullptr) {
        return;
    }
    const float characterX = character->transform().position().x;
    const float ownX = transform().position().x;
    platform::Vec3& scale = transform().localScale;
    // Only the sign of scale.x changes, so the size survives: -2 becomes 2 with the character to
    // the right. At equal x the figure keeps its facing.
    if (characterX > ownX) {
        scale.x = std::abs(scale.x);
    } else if (characterX < ownX) {
        scale.x = -std::abs(scale.x);
    }
}
