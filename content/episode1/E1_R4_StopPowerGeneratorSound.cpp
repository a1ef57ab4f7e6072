/*
 * Silences the generator when an exit of the room reports its use, by subscribing the same stop
 * handler to the events of the listed doors.
 */
#include "content/episode1/E1_R4_StopPowerGeneratorSound.h"

#include "base/GlobalProperties.h"
#include "interaction/DoorInteraction.h"
#include "navigation/NavLoadRoomSensor.h"
#include "presentation/AudioManager.h"

namespace {
void StopGenerator() {
    AudioManager::StopIfLoaded("FX_PowerGenerator");
}
} // namespace

void E1_R4_StopPowerGeneratorSound::OnFirstFrame() {
    for (platform::GameObject* door : doors) {
        if (door == nullptr) {
            continue;
        }
        if (auto* interaction = door->GetComponent<DoorInteraction>()) {
            Listen(interaction->IsDone, [] { StopGenerator(); });
        }
        // Tested independently of the interaction above: an exit may have either component, and
        // one with both stops the sound on whichever event comes first.
        if (auto* sensor = door->GetComponent<NavLoadRoomSensor>()) {
            Listen(sensor->OnTriggered, [] { StopGenerator(); });
        }
    }
}
