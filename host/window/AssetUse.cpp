/*
 * Decides which picture name stands for a scene, sprite, tapped object or UI image, and gathers
 * the names that the loaded scenes refer to. Collect walks the engine's live components type by
 * type and passes each name through one small helper, which drops empty names and keeps the first
 * place a name was seen. It only adds to its maps, so calling it after each scene load builds up
 * one list for them all.
 */
#include "host/window/AssetUse.h"

#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/skeleton.h"
#include "presentation/AudioManager.h"
#include "presentation/CharacterRepository.h"

namespace {

constexpr std::string_view kTappedTag = "Interactable";
constexpr std::string_view kPersistentScene = "PersistentScene";

// The dynamic_cast also finds types derived from T. Components already marked destroyed are left
// out though the engine still lists them. The pointers are borrowed, so use them before the scenes
// change.
template <class T> std::vector<T*> AllOf(platform::Engine& engine) {
    std::vector<T*> found;
    for (platform::Component* component : engine.scenes().components()) {
        if (auto* t = dynamic_cast<T*>(component); t != nullptr && !component->destroyed()) {
            found.push_back(t);
        }
    }
    return found;
}

} // namespace

// For example, E1_Menu gives Background_E1_Menu.
std::string BackgroundArtName(std::string_view scene) {
    return "Background_" + std::string(scene);
}

// The view points into the sprite's or the object's own string, so it must not be kept beyond
// either of them or past a change of name.
std::string_view SpriteArtName(const platform::SpriteRenderer& sprite) {
    return sprite.sprite.empty() ? std::string_view(sprite.gameObject().name)
                                 : std::string_view(sprite.sprite);
}

// An object with a SpriteRenderer is excluded even when that sprite is unnamed, since it is then
// drawn through SpriteArtName and would otherwise appear twice.
bool DrawnByCollider(const platform::GameObject& object) {
    return object.tag() == kTappedTag && object.GetComponent<platform::Collider2D>() != nullptr &&
           object.GetComponent<platform::SpriteRenderer>() == nullptr;
}

std::string_view UiArtName(const platform::UIImage& image) {
    return image.sprite.empty() ? std::string_view(image.gameObject().name)
                                : std::string_view(image.sprite);
}

void AssetUse::Collect(platform::Engine& engine, const std::string& sceneName) {
    // emplace leaves an existing entry alone, so a name met again in a later scene keeps its first
    // description, such as "E1_R1: sprite".
    auto use = [&sceneName](std::map<std::string, std::string>& names, std::string_view name,
                            std::string_view what) {
        if (!name.empty()) {
            names.emplace(name, sceneName + ": " + std::string(what));
        }
    };
    // The background follows the active scene's own name, not sceneName, which only labels the
    // entries. The persistent scene has no background to look for.
    if (const platform::Scene* scene = engine.scenes().activeScene();
        scene != nullptr && scene->name() != kPersistentScene) {
        use(sprites, BackgroundArtName(scene->name()), "background");
    }
    for (const auto* sprite : AllOf<platform::SpriteRenderer>(engine)) {
        use(sprites, SpriteArtName(*sprite), "sprite");
    }
    // An object with two colliders comes up twice here, but the map keeps a single entry.
    for (const auto* collider : AllOf<platform::Collider2D>(engine)) {
        if (DrawnByCollider(collider->gameObject())) {
            use(sprites, collider->gameObject().name, "tapped object");
        }
    }
    // Takes the bare sprite name instead of UiArtName: an unnamed image then gives an empty name
    // and is dropped, so its object's name is not demanded as a picture.
    for (const auto* image : AllOf<platform::UIImage>(engine)) {
        use(sprites, image->sprite, "UI image");
    }
    for (const auto* inventory : AllOf<InventoryManager>(engine)) {
        for (const ItemDefinition& item : inventory->inventoryItems) {
            use(sprites, item->image, "item icon");
        }
    }
    // Both pictures are gathered whatever state the button is in, because only one of them shows
    // at a time.
    for (const auto* button : AllOf<InventoryButton>(engine)) {
        use(sprites, button->beforeOpen, "inventory button");
        use(sprites, button->afterOpen, "inventory button");
    }
    for (const auto* item : AllOf<Item>(engine)) {
        use(sprites, item->inventorySprite, "item pop-up");
    }
    for (const auto* repository : AllOf<CharacterRepository>(engine)) {
        for (const auto& character : repository->characters) {
            use(sprites, character->image, "portrait");
        }
    }
    // Sees what the slots hold at this moment; an attachment put on later is not included.
    for (const auto* skeleton : AllOf<platform::SkeletonAnimation>(engine)) {
        for (const platform::SkeletonSlot& slot : skeleton->slots()) {
            use(sprites, slot.attachment, "slot of " + skeleton->gameObject().name);
        }
    }
    for (const auto* audio : AllOf<AudioManager>(engine)) {
        // Looping over the two addresses lets effects and music share one body without copying
        // either list.
        for (const auto* records : {&audio->fx, &audio->musics}) {
            for (const Sound& sound : *records) {
                use(sounds, sound.name, "sound");
            }
        }
    }
    for (const auto* source : AllOf<platform::AudioSource>(engine)) {
        if (source->clip) {
            use(sounds, source->clip->name, "audio source " + source->gameObject().name);
        }
    }
}
