/*
 * Derives the art and sound names that game objects call for, in two ways: StateOf and the
 * art-name functions answer for one object as it stands now, while Collect sweeps the live
 * components of the engine and gathers every name it meets. Collect adds to the maps without
 * clearing them, so calls for several scenes accumulate. State names are lowered on both routes,
 * which keeps a state shown now equal to the one collected.
 */
#include "host/scene/AssetUse.h"

#include "content/episode1/E1_R0_Gameplay.h"
#include "core/SplashScreenHandler.h"
#include "interaction/DoorInteraction.h"
#include "interaction/UseItem.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/skeleton.h"
#include "presentation/AudioManager.h"
#include "presentation/CharacterRepository.h"

#include <cctype>

namespace {

constexpr std::string_view kTappedTag = "Interactable";
constexpr std::string_view kPersistentScene = "PersistentScene";

// The dynamic_cast also accepts derived classes, so asking for a base such as Collider2D finds
// each kind of it. Components already destroyed but still listed are passed over.
template <class T> std::vector<T*> AllOf(platform::Engine& engine) {
    std::vector<T*> found;
    for (platform::Component* component : engine.scenes().components()) {
        if (auto* t = dynamic_cast<T*>(component); t != nullptr && !component->destroyed()) {
            found.push_back(t);
        }
    }
    return found;
}

constexpr std::string_view kOpen = "open";
constexpr std::string_view kShut = "shut";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        // tolower is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

// The animator that poses an object: its own, else its parent's (a character's body).
const platform::Animator* AnimatorOf(const platform::GameObject& object) {
    if (const auto* own = object.GetComponent<platform::Animator>()) {
        return own;
    }
    // Goes up one level only; an animator further up is not considered.
    const platform::Transform* parent = object.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<platform::Animator>() : nullptr;
}

// A disabled door is shown shut whatever else holds. An enabled one is open once
// BeforeInteractionComplete is set, or at once while it carries a UseItem component.
bool ShownOpen(const DoorInteraction& door) {
    const bool locked = door.gameObject().GetComponent<UseItem>() != nullptr;
    return door.IsEnabled && (door.BeforeInteractionComplete || locked);
}

} // namespace

// A door answers first, so its open or shut state hides any animator on it. Without a door or a
// current animator state the result is a default ShownState.
ShownState StateOf(const platform::GameObject& object) {
    if (const auto* door = object.GetComponent<DoorInteraction>()) {
        return {std::string(ShownOpen(*door) ? kOpen : kShut)};
    }
    const platform::Animator* animator = AnimatorOf(object);
    if (animator == nullptr || animator->currentStateName().empty()) {
        return {};
    }
    ShownState shown{Lowered(animator->currentStateName()), animator->normalizedTime()};
    if (const platform::AnimatorController* controller = animator->controller()) {
        for (const platform::AnimatorState& state : controller->states()) {
            // The names are compared as the controller spells them; lowering applies just to the
            // name handed out. With no controller or no match, loops keeps its default.
            if (state.name == animator->currentStateName()) {
                shown.loops = state.loop;
            }
        }
    }
    return shown;
}

std::string BackgroundArtName(std::string_view scene) {
    return "Background_" + std::string(scene);
}

// The object's name stands in when no sprite is set. The view points into the renderer or its
// object, so use it before either string changes.
std::string_view SpriteArtName(const platform::SpriteRenderer& sprite) {
    return sprite.sprite.empty() ? std::string_view(sprite.gameObject().name)
                                 : std::string_view(sprite.sprite);
}

// The missing SpriteRenderer matters: an object that has one is handled by the sprite pass in
// Collect, and this test keeps it from being taken twice.
bool DrawnByCollider(const platform::GameObject& object) {
    return object.tag() == kTappedTag && object.GetComponent<platform::Collider2D>() != nullptr &&
           object.GetComponent<platform::SpriteRenderer>() == nullptr;
}

std::string_view UiArtName(const platform::UIImage& image) {
    return image.sprite.empty() ? std::string_view(image.gameObject().name)
                                : std::string_view(image.sprite);
}

void AssetUse::UseStates(std::string_view name, const platform::AnimatorController* controller,
                         const std::string& where) {
    // A null controller is accepted, so callers can pass an unset one without checking.
    if (controller == nullptr || name.empty()) {
        return;
    }
    for (const platform::AnimatorState& state : controller->states()) {
        states[std::string(name)].emplace(Lowered(state.name), where);
    }
}

void AssetUse::Collect(platform::Engine& engine, const std::string& sceneName) {
    auto use = [&sceneName](std::map<std::string, std::string>& names, std::string_view name,
                            std::string_view what) {
        if (!name.empty()) {
            // emplace keeps the first entry, so a name met again retains its earliest place. A
            // picture used by both a sprite and a UI image is labelled "sprite", because that pass
            // runs first. The order of the passes below thus decides the labels.
            names.emplace(name, sceneName + ": " + std::string(what));
        }
    };
    // The background's name comes from the active scene, while sceneName serves as the label. The
    // persistent scene contributes no background.
    if (const platform::Scene* scene = engine.scenes().activeScene();
        scene != nullptr && scene->name() != kPersistentScene) {
        use(sprites, BackgroundArtName(scene->name()), "background");
    }
    auto useStates = [&](std::string_view name, const platform::GameObject& object) {
        // A door registers the open clip alone, then still goes on to add the states of any
        // animator that poses it.
        if (object.GetComponent<DoorInteraction>() != nullptr) {
            clips[std::string(name)].emplace(kOpen, sceneName + ": door " + object.name);
        }
        if (const platform::Animator* animator = AnimatorOf(object)) {
            UseStates(name, animator->controller(), sceneName + ": state of " + object.name);
        }
    };
    for (const auto* sprite : AllOf<platform::SpriteRenderer>(engine)) {
        use(sprites, SpriteArtName(*sprite), "sprite");
        useStates(SpriteArtName(*sprite), sprite->gameObject());
    }
    for (const auto* collider : AllOf<platform::Collider2D>(engine)) {
        if (DrawnByCollider(collider->gameObject())) {
            use(sprites, collider->gameObject().name, "tapped object");
            useStates(collider->gameObject().name, collider->gameObject());
        }
    }
    for (const auto* image : AllOf<platform::UIImage>(engine)) {
        // Takes the sprite field directly instead of UiArtName, so an image with no sprite is
        // skipped rather than listed under its object's name.
        use(sprites, image->sprite, "UI image");
    }
    // Names and controllers the scripts set at run time.
    for (const auto* splash : AllOf<SplashScreenHandler>(engine)) {
        use(sprites, splash->englishImage, "splash picture");
        use(sprites, splash->persianImage, "splash picture");
    }
    for (const auto* cutScene : AllOf<E1_R0_Gameplay>(engine)) {
        // The player and its "Body" child may each be absent; either gap leaves sprite null and
        // the cut scene adds nothing.
        const auto* body =
            cutScene->player != nullptr ? cutScene->player->transform().Find("Body") : nullptr;
        const auto* sprite =
            body != nullptr ? body->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
        if (sprite != nullptr) {
            const std::string where = sceneName + ": state of " + cutScene->player->name;
            // The general passes see just the controller an animator holds at the moment, so both
            // of the cut scene's controllers are added here under the body's art name.
            UseStates(SpriteArtName(*sprite), cutScene->cutSceneController.get(), where);
            UseStates(SpriteArtName(*sprite), cutScene->gamePlayController.get(), where);
        }
    }
    for (const auto* inventory : AllOf<InventoryManager>(engine)) {
        for (const ItemDefinition& item : inventory->inventoryItems) {
            use(sprites, item->image, "item icon");
        }
    }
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
    for (const auto* skeleton : AllOf<platform::SkeletonAnimation>(engine)) {
        // A slot without an attachment has an empty name, which the use helper drops.
        for (const platform::SkeletonSlot& slot : skeleton->slots()) {
            use(sprites, slot.attachment, "slot of " + skeleton->gameObject().name);
        }
    }
    for (const auto* audio : AllOf<AudioManager>(engine)) {
        // Effects and music go into the same map, so a name found in both lists is recorded once.
        for (const auto* records : {&audio->fx, &audio->musics}) {
            for (const Sound& sound : *records) {
                use(sounds, sound.name, "sound");
            }
        }
    }
    for (const auto* source : AllOf<platform::AudioSource>(engine)) {
        // A source may have no clip. A sound already listed by an AudioManager keeps that earlier
        // label.
        if (source->clip) {
            use(sounds, source->clip->name, "audio source " + source->gameObject().name);
        }
    }
}
