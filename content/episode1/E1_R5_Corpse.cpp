#include "content/episode1/E1_R5_Corpse.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "interaction/UseItem.h"
#include "platform/engine.h"
#include "presentation/AudioManager.h"

void E1_R5_Corpse::OnFirstFrame() {
    useItem = gameObject().GetComponent<UseItem>();
    if (useItem != nullptr) {
        Listen(useItem->IsDone, [] { UseItem_IsDone(); });
    }
}

// The final save is written whatever the acid room's milestone rule says; SaveGame throws
// nothing, so the ending loads even when the file cannot be written.
void E1_R5_Corpse::UseItem_IsDone() {
    if (GameControllerBase* controller = GlobalProperties::Controller()) {
        controller->isGameFinished = true;
        controller->SaveGame();
    }
    AudioManager::StopIfLoaded("Music_Background");
    AudioManager::StopIfLoaded("Music_Full");
    platform::Scenes().LoadScene("E1_Ending");
}
