/*
 * Chooses a puzzle hint from the room records, builds scene names and the save path, and shows or
 * hides two canvas buttons. UpdateHelp drives the hint: the records are read into a PuzzleState,
 * ChooseHint picks a rule from that snapshot, and the text is stored in both languages before
 * HintChosen is raised. The buttons are looked up again at each call and changed through their
 * scale, so a missing button is skipped.
 */
#include "base/GameGlobalProperties.h"

#include "base/ComponentLookup.h"
#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "base/GlobalState.h"
#include "platform/animation.h"
#include "platform/text.h"

#include <optional>

namespace {
constexpr platform::Vec3 kButtonScale{0.7f, 0.7f, 0.7f};
constexpr const char* kNoHint = "...";

struct Hint {
    const char* english;
    // As written; shaped when chosen.
    const char* persian;
};
constexpr Hint kKnifeHint{"You can release yourself with that knife.",
                          "می تونی با چاقو خودت رو آزاد کنی."};
constexpr Hint kBloodStainHint{"Maybe you can find out the password from blood stains.",
                               "شاید از روی لکه های خون بتونی رمز رو حدس بزنی. "};
constexpr Hint kUvLightHint{"Maybe the UV light will help us find out the password.",
                            "شاید لامپ UV کمک کنه رمز گاوصندوق رو پیدا کنیم."};
constexpr Hint kSafeHint{"We should open the safe.", "باید گاوصندوق رو باز کنیم."};

// The puzzles' state as the room records tell it; a missing record reads as nothing done.
struct PuzzleState {
    bool keypadSeen = false;
    bool ropeDone = false;
    bool doorSolved = false;
    bool safeClosed = true;
    bool gateClosed = true;
    bool noBlackLight = true;
    bool safeRecorded = false;
    int room = 0;
};

// Holding the record in a local keeps it alive while the state found through it is read. A missing
// record and a missing state both read as false.
bool StateSet(const GameControllerBase& controller, std::string_view room, int id) {
    const std::shared_ptr<RoomSetting> setting = controller.FindRoomSetting(room);
    const RoomState* state = setting ? setting->FindState(id) : nullptr;
    return state != nullptr && state->IsChanged;
}

PuzzleState ReadPuzzleState(const GameControllerBase* controller) {
    PuzzleState state;
    // The room is read before the controller is tested, so even without a controller room 1 still
    // yields the knife hint.
    state.room = GlobalProperties::CurrentRoomNumber();
    if (controller == nullptr) {
        return state;
    }
    state.keypadSeen = StateSet(*controller, "*", GlobalState::KeypadSeen);
    state.ropeDone = StateSet(*controller, "R1", 4);
    state.doorSolved = StateSet(*controller, "R1", 5);
    // These three are inverted to agree with the defaults: with no "R7" record StateSet gives
    // false, so safeClosed is true.
    state.safeClosed = !StateSet(*controller, "R7", 1);
    state.gateClosed = !StateSet(*controller, "R5", 6);
    state.noBlackLight = !StateSet(*controller, "R8", 3);
    // safeClosed is true both for a recorded safe that is still shut and for no record at all;
    // this flag tells the two apart.
    state.safeRecorded = controller->FindRoomSetting("R7") != nullptr;
    return state;
}

void PointTheHandAtTheRope() {
    const platform::GameObject* hand = platform::Scenes().Find("TapIconContainer/Hand");
    if (auto* animator = hand != nullptr ? hand->GetComponent<platform::Animator>() : nullptr) {
        animator->SetTrigger("Show");
    }
}

// The hint that applies, nothing to leave the current one, "..." where none does.
std::optional<Hint> ChooseHint(const PuzzleState& s) {
    if (!s.ropeDone && s.room == 1) {
        // Choosing this hint has a side effect: the hand's trigger is set again on each update
        // while the rope is undone in room 1.
        PointTheHandAtTheRope();
        return kKnifeHint;
    }
    if (s.ropeDone && !s.doorSolved && s.room == 1 && s.keypadSeen) {
        return kBloodStainHint;
    }
    // In room 8 with the light's state set but no "R7" record, this rule fails, the next two do
    // not fit either, and the result is "...".
    if (s.safeClosed && s.gateClosed && !s.noBlackLight && (s.room == 7 || s.room == 8) &&
        s.safeRecorded) {
        return kUvLightHint;
    }
    if (s.safeClosed && s.gateClosed && s.noBlackLight && s.room == 7) {
        return kSafeHint;
    }
    // The room 1 rules come first and win even with the gate open; in other rooms an open gate and
    // a closed safe end here.
    if (s.safeClosed && !s.gateClosed) {
        return std::nullopt;
    }
    // Reached, for example, once the safe is open outside room 1, so an outdated hint is replaced
    // by the placeholder.
    return Hint{kNoHint, kNoHint};
}

// A zero scale hides the object without deactivating it, and restoring the scale is enough to
// bring it back.
void SetScale(platform::GameObject* object, platform::Vec3 scale) {
    if (object != nullptr) {
        object->transform().localScale = scale;
    }
}
} // namespace

std::string GameGlobalProperties::Episode1_SaveGamePath() {
    return std::string(Episode1_SaveGameFolder) + "/" + Episode1_SaveGameFileNameWithExtension;
}

std::string GameGlobalProperties::RoomSceneName(int episode, int roomNumber) {
    const std::string prefix = "E" + std::to_string(episode);
    return roomNumber != 0 ? prefix + "_R" + std::to_string(roomNumber) : prefix + "_SplashScreen";
}

platform::GameObject* GameGlobalProperties::PuzzleHelpButton() {
    return component_lookup::ControllerChild("Canvas/PuzzleHelpButton");
}

void GameGlobalProperties::ShowPuzzleButton() {
    SetScale(PuzzleHelpButton(), kButtonScale);
}

void GameGlobalProperties::HidePuzzleButton() {
    SetScale(PuzzleHelpButton(), platform::Vec3::Zero());
}

void GameGlobalProperties::ShowSettingsButton() {
    SetScale(component_lookup::ControllerChild("Canvas/SettingsButtonContainer"), kButtonScale);
}

void GameGlobalProperties::HideSettingsButton() {
    SetScale(component_lookup::ControllerChild("Canvas/SettingsButtonContainer"),
             platform::Vec3::Zero());
}

void GameGlobalProperties::UpdateHelp() {
    const std::optional<Hint> hint = ChooseHint(ReadPuzzleState(GlobalProperties::Controller()));
    // Returning here also skips the event, so listeners hear nothing when the hint is kept.
    if (!hint) {
        return;
    }
    currentPuzzleHint_EN = hint->english;
    // The placeholder stays as written.
    currentPuzzleHint_FA =
        std::string_view(hint->persian) == kNoHint ? kNoHint : platform::ShapeRtl(hint->persian);
    // The event passes the stored strings themselves, so both must be assigned first. It is raised
    // even if the same hint was chosen again.
    HintChosen().Raise(currentPuzzleHint_EN, currentPuzzleHint_FA);
}

platform::Event<GameGlobalProperties, const std::string&, const std::string&>&
GameGlobalProperties::HintChosen() {
    // Created on the first call, so a subscriber may register during static initialisation.
    static platform::Event<GameGlobalProperties, const std::string&, const std::string&> chosen;
    return chosen;
}
