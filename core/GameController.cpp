#include "core/GameController.h"

#include "core/CharacterRepository.h"
#include "core/GameGlobalProperties.h"
#include "core/NrbfReader.h"
#include "core/NrbfWriter.h"
#include "core/Persistent.h"
#include "core/SaveGameIcon.h"
#include "core/SaveGameRecord.h"
#include "input/TapEffect.h"
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/GlobalAcidMachineTimer.h"

#include <algorithm>

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr Vec3 kButtonScale{0.7f, 0.7f, 0.7f};

struct SettingDefault {
    const char* key;
    float value;
};
constexpr SettingDefault kSettingDefaults[] = {
    {"settings_SFX", 60.0f}, {"settings_Music", 60.0f}, {"settings_Brightness", 0.5f}};

platform::GameObject* ChildOf(platform::GameObject& parent, std::string_view name) {
    platform::Transform* child = parent.transform().Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

void SetChildActive(platform::GameObject& parent, std::string_view name, bool active) {
    if (platform::GameObject* child = ChildOf(parent, name)) {
        child->SetActive(active);
    }
}

// Sets the first active text element of the named child, itself or below.
void SetChildText(platform::GameObject& parent, std::string_view name, const std::string& text) {
    platform::GameObject* child = ChildOf(parent, name);
    if (auto* element =
            child != nullptr ? child->GetComponentInChildren<platform::UIText>() : nullptr) {
        element->text = text;
    }
}

platform::UIImage* ImageOfChild(platform::GameObject& parent, std::string_view name) {
    platform::GameObject* child = ChildOf(parent, name);
    return child != nullptr ? child->GetComponent<platform::UIImage>() : nullptr;
}
} // namespace

std::shared_ptr<RoomSetting> GameController::FindRoomSetting(std::string_view roomName) const {
    for (const auto& setting : _roomSettings) {
        if (setting && setting->RoomName == roomName) {
            return setting;
        }
    }
    return nullptr;
}

void GameController::SaveRoomSetting(const RoomSetting& setting) {
    auto stored = std::make_shared<RoomSetting>();
    stored->RoomName = setting.RoomName;
    stored->States() = setting.States();
    const auto sameName =
        std::find_if(_roomSettings.begin(), _roomSettings.end(),
                     [&](const auto& s) { return s && s->RoomName == setting.RoomName; });
    if (sameName != _roomSettings.end()) {
        _roomSettings.erase(sameName);
    }
    _roomSettings.push_back(std::move(stored));
}

void GameController::OnCreated() {
    if (auto* detector = gameObject().GetComponent<ClickDetector>()) {
        clickDetector = detector;
        beforeScreenClicked_ = detector->BeforeScreenClicked.Subscribe([](Vec2) {});
        gameObjectClicked_ = detector->GameObjectClicked.Subscribe(
            [this](const ClickDetector::ClickList& clickData, Vec2 world) {
                ClickDetector_GameObjectClicked(clickData, world);
            });
    }
    if (auto* effectObject = tapEffectObject.get()) {
        tapEffectScript = effectObject->GetComponent<TapEffect>();
    }
    platform::App().targetFrameRate = 60;
    platform::App().sleepTimeout = platform::Application::kNeverSleep;
    platform::PreferenceStore& prefs = platform::Prefs();
    for (const auto& setting : kSettingDefaults) {
        if (!prefs.HasKey(setting.key)) {
            prefs.SetFloat(setting.key, setting.value);
        }
    }
}

void GameController::OnFirstFrame() {
    if (platform::GameObject* container = platform::Scenes().Find("SubtitleContainer")) {
        subtitleContainer = container;
        if (auto* text = container->GetComponentInChildren<platform::UIText>(true)) {
            text->text.clear();
        }
        container->SetActive(false);
    }
    platform::Scenes().LoadScene("E1_SplashScreen");
    GameInitialization();
}

void GameController::OnDestroyed() {
    beforeScreenClicked_.Disconnect();
    gameObjectClicked_.Disconnect();
}

void GameController::GameInitialization() {
    InventoryButton* button = GlobalProperties::InventoryButton();
    ItemSlot* usingSlot = GlobalProperties::UsingSlot();
    if (button != nullptr) {
        const platform::GameObject* background = button->background.get();
        button->SetScale(background != nullptr ? background->transform().localScale
                                               : button->backgroundScale,
                         button->transform().localScale);
        button->Hide();
    }
    if (usingSlot != nullptr) {
        usingSlot->SetScale(usingSlot->transform().localScale);
        usingSlot->Hide();
    }
    GameGlobalProperties::HidePuzzleButton();
    LoadSettingsIntoSliders();
}

void GameController::LoadSettingsIntoSliders() {
    platform::GameObject* settings = CanvasChild("MenuManager/Menus/SettingsSubMenu");
    if (settings == nullptr) {
        return;
    }
    const platform::PreferenceStore& prefs = platform::Prefs();
    const struct {
        const char* slider;
        const char* key;
    } bindings[] = {{"FXSlider", "settings_SFX"},
                    {"FXSlider_FA", "settings_SFX"},
                    {"MusicSlider", "settings_Music"},
                    {"MusicSlider_FA", "settings_Music"},
                    {"BrightnessSlider", "settings_Brightness"},
                    {"BrightnessSlider_FA", "settings_Brightness"}};
    for (const auto& binding : bindings) {
        platform::Transform* found = settings->transform().FindDeep(binding.slider);
        auto* slider =
            found != nullptr ? found->gameObject().GetComponent<platform::UISlider>() : nullptr;
        if (slider != nullptr) {
            slider->SetValue(prefs.GetFloat(binding.key));
        }
    }
}

platform::GameObject* GameController::CanvasChild(std::string_view name) const {
    platform::Transform* canvas = transform().Find("Canvas");
    platform::Transform* child = canvas != nullptr ? canvas->Find(name) : nullptr;
    return child != nullptr ? &child->gameObject() : nullptr;
}

void GameController::LoadRoom(int episode, int roomNumber, std::optional<Vec2> position,
                              std::optional<Direction> direction) {
    if (GlobalProperties::GameOverPending()) {
        return;
    }
    GlobalProperties::SetCurrentRoomNumber(roomNumber);
    const std::string prefix = "E" + std::to_string(episode);
    platform::Scenes().LoadScene(roomNumber != 0 ? prefix + "_R" + std::to_string(roomNumber)
                                                 : prefix + "_SplashScreen");
    if (position) {
        GlobalProperties::SetEntryRoomPosition(Vec3(position->x, position->y, 0));
    }
    if (direction) {
        GlobalProperties::SetEntryDirection(*direction);
    }
    if (platform::GameObject* container = CanvasChild("SettingsButtonContainer")) {
        container->transform().localScale = kButtonScale;
    }
}

void GameController::UseDoor(int roomNumber, Vec3 entryPostion, std::string entryOriginNode,
                             std::string entryDestinationNode, Direction entryDirection,
                             std::string entryPathName) {
    if (GlobalProperties::GameOverPending()) {
        return;
    }
    GlobalProperties::SetEntryRoomPosition(entryPostion);
    GlobalProperties::SetEntryOriginNode(std::move(entryOriginNode));
    GlobalProperties::SetEntryDestinationNode(std::move(entryDestinationNode));
    GlobalProperties::SetEntryDirection(entryDirection);
    GlobalProperties::SetEntryPathName(std::move(entryPathName));
    LoadRoom(1, roomNumber);
}

void GameController::ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData,
                                                     Vec2 worldClickPosition) {
    TapEffect* effect = tapEffectScript.get();
    if (tapEffectObject.get() == nullptr || effect == nullptr) {
        return;
    }
    if (const InventoryManager* inventory = GlobalProperties::Inventory();
        inventory != nullptr && inventory->IsWindowOpen()) {
        return;
    }
    if (KeypadShown()) {
        return;
    }
    const bool interactable = std::any_of(clickData.begin(), clickData.end(), [](const auto& c) {
        return c.itemObject != nullptr && c.itemObject->CompareTag("Interactable");
    });
    if (interactable) {
        effect->Play(worldClickPosition, TapEffect::EffectType::Normal);
    }
}

bool GameController::KeypadShown() const {
    const platform::GameObject* keypad = platform::Scenes().Find("KeypadContainer");
    return keypad != nullptr && keypad->transform().localScale != Vec3::Zero();
}

void GameController::StartCutScene() {
    if (auto* button = GlobalProperties::InventoryButton()) {
        button->Hide();
    }
    if (auto* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Hide();
    }
    if (auto* timer = gameObject().GetComponentInChildren<GlobalAcidMachineTimer>(true)) {
        timer->visible = false;
    }
    GameGlobalProperties::HidePuzzleButton();
}

void GameController::EndCutScene() {
    if (auto* button = GlobalProperties::InventoryButton()) {
        button->Show();
    }
    if (auto* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Show();
    }
    GameGlobalProperties::ShowPuzzleButton();
}

void GameController::SetGlobalUI() {
    const std::shared_ptr<RoomSetting> room1 = FindRoomSetting("R1");
    if (!room1) {
        return;
    }
    if (const RoomState* backpackTaken = room1->FindState(3)) {
        GlobalProperties::SetAllowPickup(backpackTaken->IsChanged);
    }
    if (auto* button = GlobalProperties::InventoryButton()) {
        button->Show();
    }
    if (auto* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->Show();
    }
}

void GameController::ResetGameSettings() {
    _roomSettings.clear();
    if (auto* persistent = gameObject().GetComponent<Persistent>()) {
        persistent->ResetGlobalSettings();
    }
    KeypadButton::ResetKeyPad();
    SafeKeypadButton::ResetKeyPad();
}

void GameController::ShowSubTitle(bool canSkip, std::vector<Dialog> subs) {
    canBeSkipped = canSkip;
    HideSubTitle();
    currentSubTitleindex = 0;
    dialogs = std::move(subs);
    showSubtitle = true;
}

bool GameController::IsDialogBoxOpen() const {
    const platform::GameObject* container = subtitleContainer.get();
    return container != nullptr && container->activeSelf();
}

void GameController::HideSubTitle() {
    if (!canBeSkipped) {
        return;
    }
    StopRoutine(subtitleRoutine_);
    CloseDialogBox();
}

void GameController::StopAllSubtitles() {
    StopRoutine(subtitleRoutine_);
    currentSubTitleindex = -1;
    CloseDialogBox();
}

void GameController::OnEndOfFrame() {
    if (showSubtitle) {
        StopRoutine(subtitleRoutine_);
        // Cleared before the start, so a sequence shown from the end event is kept.
        showSubtitle = false;
        subtitleRoutine_ = StartRoutine(ShowSubtitleLine());
    }
    if (subtitleSkipped) {
        StopRoutine(subtitleRoutine_);
        subtitleSkipped = false;
        ++currentSubTitleindex;
        CloseDialogBox();
        showSubtitle = true;
    }
}

// Clears the text of the language in use (the only active one) and hides the box.
void GameController::CloseDialogBox() {
    platform::GameObject* container = subtitleContainer.get();
    if (container == nullptr) {
        return;
    }
    if (auto* text = container->GetComponentInChildren<platform::UIText>()) {
        text->text.clear();
    }
    container->SetActive(false);
}

platform::Routine GameController::ShowSubtitleLine() {
    if (currentSubTitleindex < 0) {
        showSubtitle = false;
        co_return;
    }
    if (static_cast<std::size_t>(currentSubTitleindex) >= dialogs.size()) {
        showSubtitle = false;
        AllSubtitlesEnded();
        co_return;
    }
    // A copy: a new sequence may replace the list while this line waits.
    const Dialog line = dialogs[static_cast<std::size_t>(currentSubTitleindex)];
    ShowLine(line);
    co_await platform::WaitSeconds{line.Time};
    CloseDialogBox();
    showSubtitle = true;
    ++currentSubTitleindex;
}

void GameController::ShowLine(const Dialog& line) {
    platform::GameObject* container = subtitleContainer.get();
    if (container == nullptr) {
        return;
    }
    container->SetActive(true);
    std::string shown;
    if (Language == "EN") {
        SetChildActive(*container, "Subtitle", false);
        SetChildActive(*container, "SpeakerIcon", false);
        SetChildText(*container, "Subtitle_EN", line.EnText);
        shown = line.EnText;
    } else if (Language == "FA") {
        SetChildActive(*container, "SpeakerIcon_EN", false);
        SetChildActive(*container, "Subtitle_EN", false);
        SetChildText(*container, "Subtitle", line.FaText);
        shown = line.FaText;
    }
    ShowPortrait(line);
    OnSubtitleShown(line, shown);
}

void GameController::ShowPortrait(const Dialog& line) const {
    if (line.characterSerial.empty()) {
        return;
    }
    platform::GameObject* container = GlobalProperties::SubtitleContainer();
    if (container == nullptr || ImageOfChild(*container, "SpeakerIcon") == nullptr) {
        return;
    }
    platform::UIImage* icon =
        ImageOfChild(*container, Language == "FA" ? "SpeakerIcon" : "SpeakerIcon_EN");
    if (icon == nullptr) {
        return;
    }
    const CharacterRepository* repository = GlobalProperties::CharacterRepository();
    icon->sprite =
        repository != nullptr ? repository->GetCharacterSprite(line.characterSerial) : "";
}

bool GameController::SavingOff() const {
    return saveFileName.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

std::string GameController::SaveFilePath() const {
    return folder + "/" + saveFileName + ".sg";
}

void GameController::SaveGame() {
    if (SavingOff()) {
        return;
    }
    if (auto* icon = GlobalProperties::SaveGameIcon()) {
        icon->Show();
    }
    try {
        const std::vector<std::uint8_t> bytes = WriteSaveGame(CaptureSaveGame(*this));
        platform::Storage& files = platform::Files();
        files.CreateDirectory(folder);
        files.WriteAtomically(SaveFilePath(), bytes);
    } catch (const std::exception&) {
        return; // the game goes on without a save; nothing reports it
    }
    OnGameSaved(SaveFilePath());
}

bool GameController::LoadGame() {
    if (ItemSlot* usingSlot = GlobalProperties::UsingSlot()) {
        usingSlot->RemoveItem();
    }
    if (SavingOff()) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::Files().ReadAll(SaveFilePath());
    } catch (const std::exception&) {
        return false;
    }
    const auto read = ReadSaveGame(bytes);
    const auto* record = std::get_if<::SaveGame>(&read);
    if (record == nullptr || !RestoreProblem(*record).empty()) {
        return false;
    }
    RestoreSaveGame(*this, *record);
    return true;
}
