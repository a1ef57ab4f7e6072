#include "content/episode1/E1_R6_UseCrowbarOnDoor.h"

#include "content/episode1/EpisodeLines.h"
#include "interaction/DoorInteraction.h"
#include "presentation/PlaySound.h"

// The crank sounds once, 0.4 s after the character has reached the door.
void E1_R6_UseCrowbarOnDoor::BeforeInteraction() {
    UseItem::BeforeInteraction();
    if (!BeforeInteractionComplete) {
        return;
    }
    if (auto* sound = gameObject().GetComponent<::PlaySound>()) {
        sound->Play(0, 0.4f);
    }
}

void E1_R6_UseCrowbarOnDoor::AfterInteraction() {
    SayLines({{0, "It's open.", "باز شد!", 3, "EL"}});
    if (auto* door = gameObject().GetComponent<DoorInteraction>()) {
        door->IsEnabled = true;
    }
    Report("unlock", gameObject().name);
    // The locked-door control is one of these uses.
    for (UseItem* use : gameObject().GetComponents<UseItem>()) {
        use->IsEnabled = false;
    }
    UseItem::AfterInteraction();
}
