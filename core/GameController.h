#pragma once

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "input/ClickDetector.h"
#include "presentation/SubtitleSequencer.h"
#include "save/RoomSetting.h"
#include "save/SaveGame.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TapEffect;

// The one controller that lives for the whole run, on the persistent object "GameController":
// the input lock, the language, the room records and the moves between rooms.
class GameController : public GameControllerBase {
public:
    platform::Weak<platform::GameObject> tapEffectObject;
    std::string folder = "/storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame";
    std::string saveFileName = "Tarrowden_E1_SaveGame_AutoSave000";
    platform::Weak<TapEffect> tapEffectScript;
    platform::Weak<ClickDetector> clickDetector;
    // The record last read from the save file.
    std::shared_ptr<const ::SaveGame> SaveGameObject;
    // Raised after the auto-save has been written, with its path.
    platform::Event<GameController, const std::string&> GameSaved;

    // Raised when a sequence of subtitles has run out.
    platform::Event<GameController> OnAllSubtitlesEnded;
    // Raised when a line becomes visible, with the text shown in the current language.
    platform::Event<GameController, const Dialog&, const std::string&> SubtitleShown;

    // The stored record of every room visited.
    std::vector<std::shared_ptr<RoomSetting>>& RoomSettings() { return _roomSettings; }
    const std::vector<std::shared_ptr<RoomSetting>>& RoomSettings() const { return _roomSettings; }
    std::shared_ptr<RoomSetting> FindRoomSetting(std::string_view roomName) const override;
    // Stores a record under its name at the end of the list, sharing its state records.
    void SaveRoomSetting(const RoomSetting& setting);

    // Requests the room's scene (room 0 is the splash screen) for the end of the frame; nothing
    // while a game over is pending.
    void LoadRoom(int episode, int roomNumber, std::optional<platform::Vec2> position = {},
                  std::optional<Direction> direction = {}) override;
    // Sets every entry value, then loads the room of episode 1; nothing while a game over is
    // pending.
    void UseDoor(int roomNumber, platform::Vec3 entryPostion, std::string entryOriginNode,
                 std::string entryDestinationNode, Direction entryDirection,
                 std::string entryPathName) override;
    // Closes the inventory window, hides the in-game buttons and the countdown display.
    void StartCutScene();
    // Shows the in-game buttons again, and the countdown display while the countdown runs.
    void EndCutScene();
    // Restores the in-game buttons, and whether items may be picked up, in later rooms.
    void SetGlobalUI();
    // Forgets every room's state for a new game, and closes the inventory window.
    void ResetGameSettings() override;
    // Closes an open inventory window: it belongs to the game being left, and its input lock
    // would outlive it.
    void CloseInventoryWindow();

    // Writes the auto-save, throwing nothing (a failure is logged in one line): the complete new
    // file goes beside the old one and is renamed over it, so an interrupted save leaves the old
    // one readable.
    void SaveGame() override;
    // Reads the auto-save and restores the game, the inventory window closed. False, with one
    // line logged, when there is no good save; then nothing has changed but the emptied using
    // slot.
    bool LoadGame() override;
    std::string SaveFilePath() const override;
    void RemoveAllItems() override;
    void PlayerGameOver() override;

    void ShowSubTitle(bool canSkip, std::vector<Dialog> subs) override;
    // Whether the subtitle box is shown.
    bool IsDialogBoxOpen() const { return subtitles_.IsBoxOpen(); }
    // Ends the current line at the end of this frame; the next starts at the end of the next one.
    void SkipCurrentSubtitle() { subtitles_.Skip(); }
    // Hides the box and stops the sequence, unless it cannot be skipped.
    void HideSubTitle() override { subtitles_.Hide(); }
    // Hides the box and stops the sequence, skippable or not.
    void StopAllSubtitles() { subtitles_.StopAll(); }
    // The subtitle sequencer behind the operations above, with its state.
    const SubtitleSequencer& Subtitles() const { return subtitles_; }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEndOfFrame() override;

protected:
    virtual void OnGameSaved(const std::string& path) { GameSaved.Raise(path); }
    // Raise OnAllSubtitlesEnded / SubtitleShown.
    virtual void AllSubtitlesEnded() { OnAllSubtitlesEnded.Raise(); }
    virtual void OnSubtitleShown(const Dialog& line, const std::string& shownText) {
        SubtitleShown.Raise(line, shownText);
    }

private:
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData,
                                         platform::Vec2 worldClickPosition);
    void GameInitialization();
    platform::GameObject* CanvasChild(std::string_view name) const;
    bool KeypadShown() const;
    // An empty or blank file name switches saving and loading off.
    bool SavingOff() const;
    // Logs why loading failed; false.
    static bool LoadFailed(const std::string& why);

    std::vector<std::shared_ptr<RoomSetting>> _roomSettings;
    SubtitleSequencer subtitles_{
        *this,
        [this](const Dialog& line, const std::string& shown) { OnSubtitleShown(line, shown); },
        [this] {
            AllSubtitlesEnded();
        }};
};
