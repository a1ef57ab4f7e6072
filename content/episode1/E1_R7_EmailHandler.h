#pragma once

#include "platform/component.h"

// The laptop's e-mail screen ("LaptopEmailScreen"): two e-mails in the player's language, one
// page at a time; reading the second makes the car keys of room 8 available.
class E1_R7_EmailHandler : public platform::Component {
public:
    // The buttons that open e-mail 1 and 2, one pair per language.
    platform::Weak<platform::GameObject> email1Btn_EN;
    platform::Weak<platform::GameObject> email1Btn_FA;
    platform::Weak<platform::GameObject> email2Btn_EN;
    platform::Weak<platform::GameObject> email2Btn_FA;
    // The e-mail pages.
    platform::Weak<platform::GameObject> email1_EN;
    platform::Weak<platform::GameObject> email1_FA;
    platform::Weak<platform::GameObject> email2_EN;
    platform::Weak<platform::GameObject> email2_FA;

    // The e-mail buttons: show that e-mail's page in the player's language, alone.
    void ReadEmail1();
    void ReadEmail2();
    // The screen's back button: closes the screen and unlocks input.
    void BackButton();

    void OnFirstFrame() override;

private:
    void ShowButtons(const std::string& language);
    void ShapePersianButtonTexts();
    void ShowPage(int email, platform::Weak<platform::GameObject>& en,
                  platform::Weak<platform::GameObject>& fa);
    void HidePages();
};
