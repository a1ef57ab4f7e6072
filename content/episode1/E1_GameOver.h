#pragma once

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <string>

// The game-over screen: shows its message, quiets the game and reloads the auto-save after
// five seconds.
class E1_GameOver : public platform::Component {
public:
    platform::Weak<platform::UIText> textObject;
    std::string englishText;
    // As written; shaped right to left when shown.
    std::string persianText;

    void OnFirstFrame() override;

private:
    void ShowMessage() const;
    platform::Routine LoadAfterAWhile();
};
