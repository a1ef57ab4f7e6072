// The registry's look-ups of the presentation types.
#include "base/ComponentLookup.h"
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "presentation/AudioManager.h"
#include "presentation/CharacterRepository.h"
#include "presentation/DesolveScreen.h"
#include "presentation/PuzzleHelp.h"
#include "presentation/ReverseTimer.h"
#include "presentation/SettingsRealTimeUpdate.h"

using component_lookup::ComponentOf;
using component_lookup::ComponentOfNamed;

::DesolveScreen* GlobalProperties::DesolveScreen() {
    // The leading colons are needed: inside this member the bare name means the function, not the
    // class.
    return ComponentOfNamed<::DesolveScreen>("DesolveScreen");
}

::ReverseTimer* GlobalProperties::ReverseTimer() {
    return ComponentOfNamed<::ReverseTimer>("Timer");
}

::CharacterRepository* GlobalProperties::CharacterRepository() {
    // The repository is expected on the subtitle container itself, not on an object with its own
    // name.
    return ComponentOf<::CharacterRepository>(SubtitleContainer());
}

::AudioManager* GlobalProperties::AudioManager() {
    // Searches by type, so the object may have any name. Callers must handle null when none is
    // loaded.
    return platform::Scenes().FindObjectOfType<::AudioManager>();
}

PuzzleHelp* GameGlobalProperties::PuzzleHelper() {
    // Also a search by type, repeated on each call, so a change of scene leaves no stale pointer
    // here.
    return platform::Scenes().FindObjectOfType<PuzzleHelp>();
}

void GameGlobalProperties::EnablePPE() {
    // The request goes through the settings component; without one loaded, nothing changes.
    if (auto* settings = platform::Scenes().FindObjectOfType<SettingsRealTimeUpdate>()) {
        settings->EnablePPE();
    }
}

void GameGlobalProperties::DisablePPE() {
    if (auto* settings = platform::Scenes().FindObjectOfType<SettingsRealTimeUpdate>()) {
        settings->DisablePPE();
    }
}
