/*
 * Carries out the commands both menus share. Panels and item sets are shown and hidden by their
 * scale and stay active, while the new-game dialog is switched with SetActive. A new game runs
 * from NewGameEvent through ResetGame, which blocks further new-game commands and clears the old
 * game, to TextFade, which loads the intro once the texts are transparent. Derived menus supply
 * their own Persian texts and add the language layout to ResetUI. Settings reach the preference
 * store only when they are saved.
 */
#include "presentation/MenuHandlerBase.h"

#include "base/GameControllerBase.h"
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"
#include "presentation/CountdownDisplay.h"
#include "presentation/PuzzleHelp.h"
#include "presentation/ReverseTimer.h"
#include "presentation/SetMenuItems.h"
#include "presentation/SettingsPreferences.h"
#include "presentation/SettingsRealTimeUpdate.h"

#include <exception>

using platform::Vec3;

namespace {
// Each step takes 0.05 off the alpha every 0.05 seconds, so a fade from 1 to 0 lasts about one
// second.
constexpr double kFadeStepSeconds = 0.05;
constexpr float kFadeStepAlpha = 0.05f;

const char* const kLaidOutByLanguage[] = {"MenuItems_EN", "MenuItems_FA", "SettingsSubMenu",
                                          "SubMenu_EN", "SubMenu_FA"};
} // namespace

MenuHandlerBase::Language MenuHandlerBase::ControllerLanguage() {
    const GameControllerBase* controller = GlobalProperties::Controller();
    // Only exactly "EN" gives En; another value or a missing controller gives Fa.
    return controller != nullptr && controller->Language == "EN" ? Language::En : Language::Fa;
}

void MenuHandlerBase::OnFrame() {
    // Both fields start as En, so only a change of menuLanguage causes a new layout here.
    // Recording it afterwards keeps the reset from running on each frame.
    if (menuLanguage != lastMenuLanguage) {
        ResetUI();
        lastMenuLanguage = menuLanguage;
    }
}

void MenuHandlerBase::PlayPageSound() {
    AudioManager::PlayIfLoaded("FX_TurnPage", true);
}

platform::GameObject* MenuHandlerBase::ContainerChild(const char* name) const {
    const platform::GameObject* container = menuContainer.get();
    // The search goes below direct children, so callers can name nested objects such as
    // "MenuItems_EN" without a path.
    platform::Transform* child =
        container != nullptr ? container->transform().FindDeep(name) : nullptr;
    return child != nullptr ? &child->gameObject() : nullptr;
}

void MenuHandlerBase::SetContainerChildScale(const char* name, Vec3 scale) const {
    // A name that is not found is skipped, so a menu may lack some of the panels.
    if (platform::GameObject* child = ContainerChild(name)) {
        child->transform().localScale = scale;
    }
}

SetMenuItems* MenuHandlerBase::Items() const {
    return gameObject().GetComponent<SetMenuItems>();
}

void MenuHandlerBase::SetItemColour(platform::Color colour) const {
    if (const SetMenuItems* items = Items()) {
        for (platform::UIText* text : items->ItemTexts()) {
            text->color = colour;
        }
    }
}

void MenuHandlerBase::SetItemAlpha(float alpha) const {
    if (const SetMenuItems* items = Items()) {
        for (platform::UIText* text : items->ItemTexts()) {
            text->color.a = alpha;
        }
    }
}

void MenuHandlerBase::SetPersianTextsVisible(const std::vector<platform::UIText*>& texts,
                                             bool state) const {
    for (platform::UIText* text : texts) {
        // An item slot may be empty, so null entries are allowed in the list.
        if (text != nullptr) {
            text->color = {0, 0, 0, state ? 1.0f : 0.0f};
        }
    }
}

void MenuHandlerBase::ResetUI() {
    for (const char* name : kLaidOutByLanguage) {
        // Both languages are hidden here. Showing one again is left to LayOutLanguage, which the
        // overrides call after this.
        SetContainerChildScale(name, Vec3::Zero());
    }
    TextVisibility(true);
}

void MenuHandlerBase::LayOutLanguage() const {
    // One flag drives all four scales, so exactly one language is visible afterwards. For En, the
    // EN sets get scale one and the FA sets zero.
    const bool english = menuLanguage == Language::En;
    SetContainerChildScale("MenuItems_EN", english ? Vec3::One() : Vec3::Zero());
    SetContainerChildScale("SubMenu_EN", english ? Vec3::One() : Vec3::Zero());
    SetContainerChildScale("MenuItems_FA", english ? Vec3::Zero() : Vec3::One());
    SetContainerChildScale("SubMenu_FA", english ? Vec3::Zero() : Vec3::One());
}

void MenuHandlerBase::NewGameEvent() {
    // ResetGame clears this flag, so a second click during the fade cannot start another reset and
    // a second fade.
    if (!GameGlobalProperties::CanUseMenuItems) {
        return;
    }
    StartNewGame();
}

void MenuHandlerBase::StartNewGame() {
    try {
        ResetGame();
    } catch (const std::exception& error) {
        // The error is only logged, so the fade below still starts after a failed reset.
        platform::Logger().Write(std::string("new game: ") + error.what());
    }
    StartRoutine(TextFade("E1_Intro"));
}

void MenuHandlerBase::ResetGame() {
    if (platform::GameObject* dialog = ContainerChild("NewGameDialog")) {
        dialog->SetActive(false);
    }
    // Cleared before the rest of the reset, so that the new-game command is already blocked if a
    // later step throws.
    GameGlobalProperties::CanUseMenuItems = false;
    OnNewGameStarting();
    // A new game starts from nothing whether or not a save is there to delete.
    ResetToFreshGame();
    StopCountdown();
    // The pause menu holds the time scale at 0, and the waits of the fade run in game time, so
    // without this the fade would not advance.
    platform::GameTime().SetTimeScale(1);
    if (PuzzleHelp* help = GameGlobalProperties::PuzzleHelper()) {
        help->Invisible();
    }
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->HideSubTitle();
        platform::Storage& files = platform::Files();
        // Deleting the save comes last: if the file access throws, the rest of the reset has
        // already been done.
        if (files.FileExists(controller->SaveFilePath())) {
            files.DeleteFile(controller->SaveFilePath());
        }
    }
}

void MenuHandlerBase::ResetToFreshGame() {
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->isGameFinished = false;
        controller->ResetGameSettings();
        controller->RemoveAllItems();
    }
    // The room entry does not depend on the controller and is reset even without one.
    GlobalProperties::ResetRoomEntry();
}

void MenuHandlerBase::AskNewGame() const {
    const GameControllerBase* controller = GlobalProperties::Controller();
    platform::GameObject* dialog = ContainerChild("NewGameDialog");
    // The question has texts for these two languages only. Any other language opens no dialog,
    // although ControllerLanguage would count it as Fa.
    if (controller == nullptr || dialog == nullptr ||
        (controller->Language != "EN" && controller->Language != "FA")) {
        return;
    }
    const bool english = controller->Language == "EN";
    dialog->SetActive(true);
    if (platform::Transform* text = dialog->transform().Find("Text_EN")) {
        // Exactly one of the two texts is switched on, so a text left over from an earlier
        // language does not stay visible.
        text->gameObject().SetActive(english);
    }
    if (platform::Transform* text = dialog->transform().Find("Text_FA")) {
        text->gameObject().SetActive(!english);
    }
}

void MenuHandlerBase::StopCountdown() {
    // The timer and its display are looked up separately, so either is switched off even if the
    // other is absent.
    if (ReverseTimer* timer = GlobalProperties::ReverseTimer()) {
        timer->isWorking = false;
        timer->OnStopped();
    }
    const platform::GameObject* owner = platform::Scenes().Find("GameController");
    if (auto* display =
            owner != nullptr ? owner->GetComponentInChildren<CountdownDisplay>(true) : nullptr) {
        display->visible = false;
    }
}

platform::Routine MenuHandlerBase::TextFade(std::string targetScene) {
    for (;;) {
        co_await platform::WaitSeconds{kFadeStepSeconds};
        const SetMenuItems* items = Items();
        const platform::UIText* persian = items != nullptr ? items->NewGame.get() : nullptr;
        // The Persian new-game text sets the pace for all the items: its alpha is read back on
        // each step, so 1 becomes 0.95, then 0.9. Without that text the value is -0.05 at once,
        // and the scene loads after a single step.
        const float alpha = (persian != nullptr ? persian->color.a : 0) - kFadeStepAlpha;
        SetItemAlpha(alpha);
        if (alpha <= 0) {
            // The scene name was passed by value, so the routine holds its own copy across the
            // waits.
            platform::Scenes().LoadScene(targetScene);
            co_return;
        }
    }
}

void MenuHandlerBase::NewGameCancel() {
    if (platform::GameObject* dialog = ContainerChild("NewGameDialog")) {
        dialog->SetActive(false);
    }
}

void MenuHandlerBase::SettingsEvent() {
    PlayPageSound();
    SetContainerChildScale("SettingsSubMenu", Vec3::One());
}

void MenuHandlerBase::SaveSettingsEvent(platform::GameObject* settingsSubMenu) {
    PlayPageSound();
    const auto* settings = settingsSubMenu != nullptr
                               ? settingsSubMenu->GetComponent<SettingsRealTimeUpdate>()
                               : nullptr;
    // Without the settings component nothing is stored, but the panel still closes below.
    if (settings != nullptr) {
        platform::PreferenceStore& prefs = platform::Prefs();
        prefs.SetFloat(SettingsPreferences::kSfxKey, settings->new_float_sfx);
        prefs.SetFloat(SettingsPreferences::kMusicKey, settings->new_float_music);
        prefs.SetFloat(SettingsPreferences::kBrightnessKey, settings->new_float_brightness);
    }
    SetContainerChildScale("SettingsSubMenu", Vec3::Zero());
}

void MenuHandlerBase::ReturnToMainMenuEvent(platform::GameObject* settingsSubMenu) {
    PlayPageSound();
    SetContainerChildScale("SettingsSubMenu", Vec3::Zero());
    if (auto* settings = settingsSubMenu != nullptr
                             ? settingsSubMenu->GetComponent<SettingsRealTimeUpdate>()
                             : nullptr) {
        // The sliders may have been moved without saving, so the component goes back to its stored
        // settings.
        settings->ReloadSettings();
    }
}

void MenuHandlerBase::QuitGame() {
    platform::Logger().Write("Aplication.Quit");
    platform::App().Quit();
}
