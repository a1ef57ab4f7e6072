#pragma once

#include "core/GlobalProperties.h"
#include "core/RoomSetting.h"
#include "core/SaveGame.h"
#include "input/ClickDetector.h"
#include "platform/component.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TapEffect;

// The one controller that lives for the whole run, on the persistent object "GameController":
// the input lock, the language, the room records and the moves between rooms.
class GameController : public platform::Component {
public:
    using Direction = GlobalProperties::Direction;

    // One subtitle line. FaText is already in display form (shaped right to left).
    struct Dialog {
        int Index = 0;
        std::string FaText;
        std::string EnText;
        // Seconds of game time the line stays up.
        float Time = 0;
        // Speaker code ("EL", "ELG", "MG"); empty keeps the previous portrait.
        std::string characterSerial;
    };

    std::string Language = "EN";
    bool isInputLocked = false;
    std::vector<platform::Weak<platform::GameObject>> LockExceptions;
    platform::Weak<platform::GameObject> tapEffectObject;
    std::string folder = "/storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame";
    std::string saveFileName = "Tarrowden_E1_SaveGame_AutoSave000";
    platform::Weak<TapEffect> tapEffectScript;
    platform::Weak<ClickDetector> clickDetector;
    bool isGameFinished = false;
    // The record last read from the save file.
    std::shared_ptr<const ::SaveGame> SaveGameObject;
    // Raised after the auto-save has been written, with its path.
    platform::Event<const std::string&> GameSaved;

    // Whether HideSubTitle may hide the sequence being shown; set by each ShowSubTitle.
    static inline bool canBeSkipped = true;
    std::vector<Dialog> dialogs;
    // The line to show next; -1 when stopped.
    int currentSubTitleindex = -1;
    // Start the line routine at the end of this frame.
    bool showSubtitle = false;
    // End the current line at the end of this frame.
    bool subtitleSkipped = false;
    // Raised when a sequence of subtitles has run out.
    platform::Event<> OnAllSubtitlesEnded;
    // Raised when a line becomes visible, with the text shown in the current language.
    platform::Event<const Dialog&, const std::string&> SubtitleShown;

    // The stored record of every room visited.
    std::vector<std::shared_ptr<RoomSetting>>& RoomSettings() { return _roomSettings; }
    const std::vector<std::shared_ptr<RoomSetting>>& RoomSettings() const { return _roomSettings; }
    // The first stored record with exactly that name, or null.
    std::shared_ptr<RoomSetting> FindRoomSetting(std::string_view roomName) const;
    // Stores a record under its name at the end of the list, sharing its state records.
    void SaveRoomSetting(const RoomSetting& setting);

    // Requests the room's scene (room 0 is the splash screen) for the end of the frame; nothing
    // while a game over is pending.
    void LoadRoom(int episode, int roomNumber, std::optional<platform::Vec2> position = {},
                  std::optional<Direction> direction = {});
    // Sets every entry value, then loads the room of episode 1; nothing while a game over is
    // pending.
    void UseDoor(int roomNumber, platform::Vec3 entryPostion, std::string entryOriginNode,
                 std::string entryDestinationNode, Direction entryDirection,
                 std::string entryPathName);
    // Hides the in-game buttons and the countdown display.
    void StartCutScene();
    // Shows the in-game buttons again.
    void EndCutScene();
    // Restores the in-game buttons, and whether items may be picked up, in later rooms.
    void SetGlobalUI();
    // Forgets every room's state for a new game.
    void ResetGameSettings();

    // Writes the auto-save (never reporting failure): the complete new file goes beside the
    // old one and is renamed over it, so an interrupted save leaves the old one readable.
    void SaveGame();
    // Reads the auto-save and restores the game. False when there is no good save; then
    // nothing has changed but the emptied using slot.
    bool LoadGame();

    // Replaces any sequence in progress with subs, from its first line at the end of the frame.
    void ShowSubTitle(bool canSkip, std::vector<Dialog> subs);
    // Whether the subtitle box is shown.
    bool IsDialogBoxOpen() const;
    // Ends the current line at the end of this frame; the next starts at the end of the next one.
    void SkipCurrentSubtitle() { subtitleSkipped = true; }
    // Hides the box and stops the sequence, unless it cannot be skipped.
    void HideSubTitle();
    // Hides the box and stops the sequence, skippable or not.
    void StopAllSubtitles();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEndOfFrame() override;
    void OnDestroyed() override;

protected:
    virtual void OnGameSaved(const std::string& path) { GameSaved.Raise(path); }
    // Raise OnAllSubtitlesEnded / SubtitleShown.
    virtual void AllSubtitlesEnded() { OnAllSubtitlesEnded.Raise(); }
    virtual void OnSubtitleShown(const Dialog& line, const std::string& shownText) {
        SubtitleShown.Raise(line, shownText);
    }

private:
    platform::Routine ShowSubtitleLine();
    void ShowLine(const Dialog& line);
    void ShowPortrait(const Dialog& line) const;
    void CloseDialogBox();
    void ClickDetector_GameObjectClicked(const ClickDetector::ClickList& clickData,
                                         platform::Vec2 worldClickPosition);
    void GameInitialization();
    void LoadSettingsIntoSliders();
    platform::GameObject* CanvasChild(std::string_view name) const;
    bool KeypadShown() const;
    // An empty or blank file name switches saving and loading off.
    bool SavingOff() const;
    std::string SaveFilePath() const;

    std::vector<std::shared_ptr<RoomSetting>> _roomSettings;
    platform::Weak<platform::GameObject> subtitleContainer;
    platform::RoutineHandle subtitleRoutine_;
    platform::Subscription beforeScreenClicked_;
    platform::Subscription gameObjectClicked_;
};
