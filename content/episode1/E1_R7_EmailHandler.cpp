/*
 * Runs the laptop's e-mail screen by scale alone: zero hides a page or button, and a non-zero
 * scale shows it. The first frame hides the pages, picks the button pair for the language and
 * shapes the Persian labels. Each read button then goes through ShowPage, which looks the language
 * up anew, and BackButton closes the screen and restores the room's controls.
 */
#include "content/episode1/E1_R7_EmailHandler.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "base/InputLock.h"
#include "content/episode1/GlobalStates.h"
#include "content/episode1/RoomUi.h"
#include "core/GameController.h"
#include "interaction/Interaction.h"
#include "platform/engine.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"

#include <string>

using platform::GameObject;
using platform::Vec3;
using platform::Weak;

namespace {
constexpr float kButtonScale = 0.7745081f;

void SetScale(const Weak<GameObject>& object, Vec3 scale) {
    if (GameObject* target = object.get()) {
        target->transform().localScale = scale;
    }
}

const std::string& Language() {
    // Static because the function returns a reference, which has to stay valid when there is no
    // controller.
    static const std::string none;
    const GameController* controller = GlobalProperties::GameController();
    return controller != nullptr ? controller->Language : none;
}

void PlayBleep() {
    AudioManager::PlayIfLoaded("FX_Bleep", false);
}

} // namespace

void E1_R7_EmailHandler::OnFirstFrame() {
    HidePages();
    ShowButtons(Language());
    ShapePersianButtonTexts();
}

void E1_R7_EmailHandler::ShowButtons(const std::string& language) {
    // Any other language leaves the four buttons at the scale they already have.
    if (language != "EN" && language != "FA") {
        return;
    }
    const bool english = language == "EN";
    const Vec3 shown{kButtonScale, kButtonScale, kButtonScale};
    SetScale(email1Btn_EN, english ? shown : Vec3::Zero());
    SetScale(email2Btn_EN, english ? shown : Vec3::Zero());
    SetScale(email1Btn_FA, english ? Vec3::Zero() : shown);
    SetScale(email2Btn_FA, english ? Vec3::Zero() : shown);
}

void E1_R7_EmailHandler::ShapePersianButtonTexts() {
    for (const Weak<GameObject>& button : {email1Btn_FA, email2Btn_FA}) {
        const GameObject* object = button.get();
        auto* label =
            object != nullptr ? object->GetComponentInChildren<platform::UIText>(true) : nullptr;
        if (label != nullptr) {
            // The shaped text replaces the label's own, so a second run would shape it again; only
            // OnFirstFrame calls this.
            label->text = platform::ShapeRtl(label->text);
        }
    }
}

void E1_R7_EmailHandler::HidePages() {
    for (const Weak<GameObject>& page : {email1_EN, email1_FA, email2_EN, email2_FA}) {
        SetScale(page, Vec3::Zero());
    }
}

// Any language but "EN" and "FA" shows no page at all.
void E1_R7_EmailHandler::ShowPage(int email, Weak<GameObject>& en, Weak<GameObject>& fa) {
    const std::string& language = Language();
    if (language != "EN" && language != "FA") {
        return;
    }
    // Hiding all four first keeps one page on screen at a time, whichever was open before.
    HidePages();
    Weak<GameObject>& page = language == "EN" ? en : fa;
    SetScale(page, Vec3::One());
    if (const GameObject* shown = page.get()) {
        // The report joins number and object name: the second e-mail gives "2 ", then the name of
        // the page shown.
        Interaction::ReportStory("email", std::to_string(email) + " " + shown->name);
    }
}

void E1_R7_EmailHandler::ReadEmail1() {
    PlayBleep();
    ShowPage(1, email1_EN, email1_FA);
}

void E1_R7_EmailHandler::ReadEmail2() {
    PlayBleep();
    ShowPage(2, email2_EN, email2_FA);
    // Set by the button press itself, whether or not ShowPage had a page to show.
    SetGlobalState(GlobalState::CarKeysAvailable, true);
}

void E1_R7_EmailHandler::BackButton() {
    if (GameObject* screen = platform::Scenes().Find("LaptopEmailScreen")) {
        screen->transform().localScale = Vec3::Zero();
    }
    SetInventoryControlsShown(true);
    GameGlobalProperties::ShowPuzzleButton();
    SetInputLocked(false);
}
