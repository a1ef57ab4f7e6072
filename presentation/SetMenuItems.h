#pragma once

#include "platform/component.h"
#include "platform/ui.h"

#include <vector>

// The texts of a menu's items: the English ones as the scene sets them, the Persian ones given
// their shaped labels on the first frame.
class SetMenuItems : public platform::Component {
public:
    platform::Weak<platform::UIText> NewGame_EN;
    platform::Weak<platform::UIText> Resume_EN;
    platform::Weak<platform::UIText> Settings_EN;
    platform::Weak<platform::UIText> Credits_EN;
    platform::Weak<platform::UIText> Quit_EN;
    platform::Weak<platform::UIText> NewGame;
    platform::Weak<platform::UIText> Resume;
    platform::Weak<platform::UIText> Settings;
    platform::Weak<platform::UIText> Credits;
    platform::Weak<platform::UIText> Quit;
    platform::Weak<platform::UIText> FX;
    platform::Weak<platform::UIText> Music;
    platform::Weak<platform::UIText> Brithness;
    platform::Weak<platform::UIText> Save;
    platform::Weak<platform::UIText> Return;
    // The Persian confirmation dialog, whose texts are shaped in place.
    platform::Weak<platform::GameObject> NewGameQuestion_FA;

    // The five Persian and the five English item texts that are there.
    std::vector<platform::UIText*> ItemTexts() const;

    void OnFirstFrame() override;

private:
    void ShapeQuestion() const;
};
