/*
 * Runs the generator: a finished use of the gas can sets the global state, shows the machine
 * running and saves, while a plain tap gets a spoken answer. The tap is only flagged at first; the
 * frame step waits until the character is within the use distance. The room's script shares
 * ShowRunning, so a restored generator looks the same as one just started.
 */
#include "content/episode1/E1_R4_UseGasCan.h"

#include "base/GlobalProperties.h"
#include "content/episode1/EpisodeLines.h"
#include "content/episode1/GlobalStates.h"
#include "content/rooms/RoomCompanions.h"
#include "content/rooms/RoomScript.h"
#include "interaction/Interaction.h"
#include "interaction/UseItem.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"

namespace {
constexpr std::string_view kGasCan = "E1R4GasCan";
} // namespace

void E1_R4_UseGasCan::ShowRunning(platform::GameObject* lights, platform::GameObject* smoke,
                                  bool running) {
    const platform::Vec3 scale = running ? platform::Vec3::One() : platform::Vec3::Zero();
    for (platform::GameObject* shown : {lights, smoke}) {
        if (shown != nullptr) {
            shown->transform().localScale = scale;
        }
    }
    AudioManager* audio = GlobalProperties::AudioManager();
    // A stopped generator changes only the scales here; this call does not stop a sound already
    // playing.
    if (running && audio != nullptr) {
        audio->Play("FX_PowerGenerator", false);
    }
}

void E1_R4_UseGasCan::OnFirstFrame() {
    useItem = gameObject().GetComponent<UseItem>();
    if (useItem != nullptr) {
        Listen(useItem->IsDone, [this] { UseItem_IsDone(); });
    }
    // A tap elsewhere passes false and so cancels an answer still waiting.
    ListenToTaps(*this, [this](bool generatorTapped) { isClicked = generatorTapped; });
    // Read once per room start, and it decides whether the can can be used here at all: an empty
    // can leaves UseItem disabled.
    gasCanFilled = IsGlobalStateSet(GlobalState::GasCanFilled);
    if (useItem != nullptr) {
        useItem->IsEnabled = gasCanFilled;
    }
}

void E1_R4_UseGasCan::UseItem_IsDone() {
    // Set before the milestone save below, so the generator already counts as running when the
    // save is made.
    SetGlobalState(GlobalState::GeneratorRunning);
    AudioManager::StopIfLoaded("FX_PouringGas");
    ShowRunning(lights, smoke, true);
    Interaction::ReportStory("lights", "on");
    if (auto* room = platform::Scenes().FindObjectOfType<RoomScript>()) {
        room->MilestoneSave();
    }
}

void E1_R4_UseGasCan::OnFrame() {
    // Being exactly at the use distance is near enough. Without a UseItem there is no distance to
    // compare, so the tap is never answered.
    if (!isClicked || useItem == nullptr || DistanceToCharacter(gameObject()) > useItem->distance) {
        return;
    }
    Answer();
    isClicked = false;
}

void E1_R4_UseGasCan::Answer() const {
    // Anything but the gas can in use asks for the generator's condition. A filled can gets no
    // line, because UseItem handles that case.
    if (ItemInUse() != kGasCan) {
        if (IsGlobalStateSet(GlobalState::GeneratorRunning)) {
            SayLines({{0, "It's working.", "داره کار می کنه!", 2, ""}});
        } else {
            SayLines({{0, "It's turned off.", "خاموشه!", 2, ""}});
        }
    } else if (!gasCanFilled) {
        SayLines({{0, "There is no gas in it. It's empty!", "بنزین نداره! خالیه!", 2, "EL"}});
    }
}
