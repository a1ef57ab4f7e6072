/*
 * Adds a skeleton to the character and fills its slots, each name serving for both leading fields.
 */
#include "content/episode1/scenes/PlayerSkeleton.h"

#include "platform/skeleton.h"

void AddPlayerSkeleton(platform::GameObject& character) {
    auto& skeleton = character.AddComponent<platform::SkeletonAnimation>();
    for (const char* slot :
         {"HandLeft", "BackPack", "BackPackBandLeft", "BackPackBandRight", "Rope"}) {
        skeleton.AddSlot({slot, slot, {}});
    }
}
