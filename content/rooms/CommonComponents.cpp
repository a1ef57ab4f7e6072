/*
 * Tells a ComponentRegistry which component types exist under which names, and which of their
 * members can be exchanged with scene data. RegisterCommonComponents is the entry point and runs
 * four helpers, which chain Field, Accessor, Operation or Event calls onto their Register calls.
 * Values that need a JSON form of their own get a SceneValue specialisation here: Check tests the
 * form, Read relies on a passed Check, and Write produces JSON that Read can take back. The audio
 * mixer travels through the file-local ManagerMixer, since an audio manager holds it as two group
 * pointers.
 */
#include "content/rooms/CommonComponents.h"

#include "core/GameController.h"
#include "core/Persistent.h"
#include "core/RoomAgentPosition.h"
#include "core/SaveGameAnimation.h"
#include "core/SaveGameIcon.h"
#include "core/SceneLoader.h"
#include "core/SplashScreenHandler.h"
#include "core/SwitchToGameplay.h"
#include "input/ClickDetector.h"
#include "input/TapEffect.h"
#include "interaction/BlackLightAction.h"
#include "interaction/DoorInteraction.h"
#include "interaction/InteractionManager.h"
#include "interaction/KeypadButton.h"
#include "interaction/Pickup.h"
#include "interaction/Safe.h"
#include "interaction/SafeKeypadButton.h"
#include "interaction/UseCrowbarOnDoor.h"
#include "interaction/UseItem.h"
#include "interaction/UseKeypad.h"
#include "inventory/InventoryBackground.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/ItemInfoPopUp.h"
#include "inventory/ItemInstance.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "navigation/CameraCrop.h"
#include "navigation/CameraFollow.h"
#include "navigation/NavAgent.h"
#include "navigation/NavLoadRoomSensor.h"
#include "navigation/NavNode.h"
#include "navigation/NavPath.h"
#include "navigation/NavPathDetector.h"
#include "navigation/NavTrigger.h"
#include "navigation/Player.h"
#include "navigation/PlayerFootsteps.h"
#include "navigation/Wall.h"
#include "navigation/cameraZoomController.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "platform/skeleton.h"
#include "platform/ui.h"
#include "platform/video.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraFade.h"
#include "presentation/CharacterRepository.h"
#include "presentation/CreditsInGame.h"
#include "presentation/DesolveScreen.h"
#include "presentation/Helper.h"
#include "presentation/HelperPositionMarker.h"
#include "presentation/InGameMenuHandler.h"
#include "presentation/MenuEventHandler.h"
#include "presentation/MenuEventHandler_InGame.h"
#include "presentation/PlaySound.h"
#include "presentation/PuzzleHelp.h"
#include "presentation/PuzzleHelpAnimator.h"
#include "presentation/ReverseTimer.h"
#include "presentation/SetMenuItems.h"
#include "presentation/SettingsRealTimeUpdate.h"
#include "presentation/ShowMenus.h"
#include "presentation/ShowMenus_InGame.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

// An object of strings only, with exactly these keys.
bool IsStringRecord(const SceneJson& j, std::initializer_list<const char*> keys) {
    // Equal sizes plus every key found means that no other key can be present, provided that keys
    // holds no duplicates. For {"serial", "image"}, a record with a third entry fails here as 3 !=
    // 2, while one with "serial" and "name" passes the size test and fails on "image" below.
    if (!j.is_object() || j.size() != keys.size()) {
        return false;
    }
    // The contains test comes first because j is const: indexing it with an absent key would not
    // insert a null but be undefined. An empty string still counts as a string.
    return std::all_of(keys.begin(), keys.end(),
                       [&j](const char* key) { return j.contains(key) && j[key].is_string(); });
}

// An audio manager's mixer and its two groups, each {"group", "volume"} (the name of the group
// and of the mixer parameter that is its volume).
struct ManagerMixer {
    // An empty name means that there is no mixer; Write and SetMixer both test just this and then
    // ignore the other two members.
    std::string name;
    // In both arrays index 0 is the group's name and index 1 its volume parameter; Read, Write,
    // MixerOf and SetMixer all rely on that order.
    std::array<std::string, 2> fx;
    std::array<std::string, 2> music;
};

} // namespace

// A record of an audio manager: {"name", "clip": {name, length}} and, where they differ from a
// new record's, "volume", "pitch", "delay" (samples) and "loop".
template <> struct SceneValue<Sound> {
    // Describes in words the form that Check accepts, so the two have to change together.
    static constexpr const char* kind = "a sound {name, clip, volume, pitch, delay, loop}";
    static bool Check(const SceneJson& j, const SceneReferences& refs) {
        // The object test must come first, since value() throws on anything but an object. A
        // missing name yields the default null, which is not a string, so one test covers both a
        // missing name and one of the wrong type. The clip is required as well and is judged by
        // its own SceneValue, the only part that uses refs.
        if (!j.is_object() || !j.value("name", SceneJson()).is_string() || !j.contains("clip") ||
            !SceneValue<std::shared_ptr<const platform::AudioClip>>::Check(j["clip"], refs)) {
            return false;
        }
        // Every key has to be known, so a misspelt optional key is refused and not silently
        // replaced by its default: "volum" leaves known false. Name and clip pass at once, as they
        // were tested above. Volume and pitch may be whole numbers or fractions without a range
        // test, while delay must be a non-negative whole number, so -1 and 0.5 both fail.
        for (const auto& [key, value] : j.items()) {
            const bool known = key == "name" || key == "clip" ||
                               ((key == "volume" || key == "pitch") && value.is_number()) ||
                               (key == "delay" && value.is_number_unsigned()) ||
                               (key == "loop" && value.is_boolean());
            if (!known) {
                return false;
            }
        }
        return true;
    }
    static void Read(const SceneJson& j, Sound& out, const SceneObjects& objects) {
        // A fresh Sound supplies the value for each absent key, so nothing of what out held before
        // survives in its optional fields. The record must have passed Check, because name and
        // clip are indexed without a test.
        const Sound defaults;
        out.name = j["name"].get<std::string>();
        SceneValue<std::shared_ptr<const platform::AudioClip>>::Read(j["clip"], out.clip, objects);
        out.volume = j.value("volume", defaults.volume);
        out.pitch = j.value("pitch", defaults.pitch);
        out.delay = j.value("delay", defaults.delay);
        out.loop = j.value("loop", defaults.loop);
    }
    // Leaves out each optional field that equals a new Sound's, which Read fills in again from the
    // same source. A sound that differs only in loop is thus written as name, clip and loop.
    // Stored records depend on those defaults: changing one in Sound also changes the meaning of
    // each record that leaves the key out.
    static SceneJson Write(const Sound& sound) {
        const Sound defaults;
        SceneJson j = {
            {"name", sound.name},
            {"clip", SceneValue<std::shared_ptr<const platform::AudioClip>>::Write(sound.clip)}};
        if (sound.volume != defaults.volume) {
            j["volume"] = FloatValue(sound.volume);
        }
        if (sound.pitch != defaults.pitch) {
            j["pitch"] = FloatValue(sound.pitch);
        }
        if (sound.delay != defaults.delay) {
            j["delay"] = sound.delay;
        }
        if (sound.loop != defaults.loop) {
            j["loop"] = sound.loop;
        }
        return j;
    }
};

// An item definition of the catalogue: {"serial", "image"}.
template <> struct SceneValue<ItemDefinition> {
    static constexpr const char* kind = "an item {serial, image}";
    static bool Check(const SceneJson& j, const SceneReferences&) {
        return IsStringRecord(j, {"serial", "image"});
    }
    static void Read(const SceneJson& j, ItemDefinition& out, const SceneObjects&) {
        // Each read makes a new shared instance, so two equal records give two distinct objects
        // with the same serial. The braces fill by position, and as both values are strings the
        // compiler would not notice if they were swapped.
        out = std::make_shared<const ItemInstance>(
            ItemInstance{j["serial"].get<std::string>(), j["image"].get<std::string>()});
    }
    // The item must not be null, as both members are read through it. A braced list of pairs that
    // each begin with a string becomes a JSON object, not an array.
    static SceneJson Write(const ItemDefinition& item) {
        return {{"serial", item->serial}, {"image", item->image}};
    }
};

// A speaker of the subtitles: {"serial", "name", "image"}.
template <> struct SceneValue<std::shared_ptr<const Character>> {
    static constexpr const char* kind = "a character {serial, name, image}";
    static bool Check(const SceneJson& j, const SceneReferences&) {
        return IsStringRecord(j, {"serial", "name", "image"});
    }
    static void Read(const SceneJson& j, std::shared_ptr<const Character>& out,
                     const SceneObjects&) {
        // Filled by position as serial, name, image; all three are strings, so a changed order in
        // Character would still compile and mix them up. The pointee is const, so the character
        // cannot be altered through this pointer after reading.
        out = std::make_shared<const Character>(Character{j["serial"].get<std::string>(),
                                                          j["name"].get<std::string>(),
                                                          j["image"].get<std::string>()});
    }
    // The JSON key "name" stands for the member characterName, the same pairing that Read makes by
    // position. The character must not be null.
    static SceneJson Write(const std::shared_ptr<const Character>& character) {
        return {{"serial", character->serial},
                {"name", character->characterName},
                {"image", character->image}};
    }
};

// Stands between two unnamed namespaces because a specialisation cannot be declared inside one
// when its template lies outside it, while ManagerMixer must already be known here. It gives the
// "mixer" value of AudioManager its JSON form, in which null means no mixer.
template <> struct SceneValue<ManagerMixer> {
    static constexpr const char* kind =
        "a mixer {name, fx: {group, volume}, music: {group, volume}}, or null";
    static bool Check(const SceneJson& j, const SceneReferences&) {
        // Null is a complete value of its own. Otherwise size 3 together with the three named
        // members leaves no room for another key, and each group must be a record of exactly two
        // strings: an "fx" with "group" but no "volume" makes the whole mixer fail.
        return j.is_null() ||
               (j.is_object() && j.size() == 3 && j.value("name", SceneJson()).is_string() &&
                j.contains("fx") && IsStringRecord(j["fx"], {"group", "volume"}) &&
                j.contains("music") && IsStringRecord(j["music"], {"group", "volume"}));
    }
    static void Read(const SceneJson& j, ManagerMixer& out, const SceneObjects&) {
        if (j.is_null()) {
            out = {};
            return;
        }
        out.name = j["name"].get<std::string>();
        out.fx = {j["fx"]["group"].get<std::string>(), j["fx"]["volume"].get<std::string>()};
        out.music = {j["music"]["group"].get<std::string>(),
                     j["music"]["volume"].get<std::string>()};
    }
    static SceneJson Write(const ManagerMixer& mixer) {
        // Mirrors the null case in Read. The name alone decides, so group names without a mixer
        // name are not written.
        if (mixer.name.empty()) {
            return nullptr;
        }
        return {{"name", mixer.name},
                {"fx", {{"group", mixer.fx[0]}, {"volume", mixer.fx[1]}}},
                {"music", {{"group", mixer.music[0]}, {"volume", mixer.music[1]}}}};
    }
};

namespace {

// The mixer an audio manager's groups belong to (the effects group's), or none.
ManagerMixer MixerOf(const AudioManager& audio) {
    // Both groups are needed: with either of them null the result is the empty mixer, which Write
    // turns into null, so a single group that is set does not appear in the data.
    if (audio.fxMixerGroup == nullptr || audio.musicMixerGroup == nullptr) {
        return {};
    }
    return {audio.fxMixerGroup->audioMixer().name,
            {audio.fxMixerGroup->name, audio.fxMixerGroup->volumeParameter},
            {audio.musicMixerGroup->name, audio.musicMixerGroup->volumeParameter}};
}

// Counterpart of MixerOf and the setter behind the "mixer" key. Given the name "Mix", effects
// {"A", "AVol"} and music {"B", "BVol"}, it creates the mixer "Mix", adds group "A" with the
// parameter "AVol", then "B" with "BVol", and points the manager's two groups at them. An empty
// name clears both pointers together, the state that MixerOf reports as no mixer.
void SetMixer(AudioManager& audio, const ManagerMixer& mixer) {
    if (mixer.name.empty()) {
        audio.fxMixerGroup = nullptr;
        audio.musicMixerGroup = nullptr;
        return;
    }
    // Both groups are added to this one mixer, which is why MixerOf can take the name from just
    // one of them.
    auto created = platform::AudioMixer::Create(mixer.name);
    audio.fxMixerGroup = created->AddGroup(mixer.fx[0], mixer.fx[1]);
    audio.musicMixerGroup = created->AddGroup(mixer.music[0], mixer.music[1]);
}

// The commands of a menu's items and panels, the same for both menus.
template <class Handler> void AddMenuOperations(ComponentTypeBuilder<Handler> type) {
    // This is a template because the two handlers are separate types; each method named here must
    // exist in both, or the call does not compile. The builder arrives by value, after the caller
    // has chained the handler's own fields onto it. A command that only one menu has belongs in
    // that menu's registration and not here.
    type.Operation("ShowNewGameQuestion", &Handler::ShowNewGameQuestion)
        .Operation("NewGameEvent", &Handler::NewGameEvent)
        .Operation("NewGameCancel", &Handler::NewGameCancel)
        .Operation("ResumeEvent", &Handler::ResumeEvent)
        .Operation("SettingsEvent", &Handler::SettingsEvent)
        .Operation("SaveSettingsEvent", &Handler::SaveSettingsEvent)
        .Operation("ReturnToMainMenuEvent", &Handler::ReturnToMainMenuEvent)
        .Operation("CreditEvent", &Handler::CreditEvent)
        .Operation("QuitGame", &Handler::QuitGame);
}

void RegisterEngineTypes(ComponentRegistry& registry) {
    // Each string is the name used in scene data, and the pointer beside it the member it stands
    // for. Renaming a member only needs a new pointer, whereas a changed string no longer matches
    // data that uses the old one. Type names leave out the platform namespace.
    registry.Register<platform::Camera>("Camera")
        .Field("orthographicSize", &platform::Camera::orthographicSize)
        .Field("viewport", &platform::Camera::viewport)
        .Field("backgroundColor", &platform::Camera::backgroundColor);
    registry.Register<platform::PostProcessStack>("PostProcessStack")
        .Field("profile", &platform::PostProcessStack::profile);
    // The controller is reached through SetController and controller(), so it is registered as a
    // pair of functions, while speed and updateMode are plain members. Data thus takes the same
    // path as BuildSplashScreen, which also calls SetController. The setter receives its shared
    // pointer by value and moves it on, which avoids another change of the reference count.
    registry.Register<platform::Animator>("Animator")
        .Field("speed", &platform::Animator::speed)
        .Field("updateMode", &platform::Animator::updateMode)
        .Accessor<std::shared_ptr<const platform::AnimatorController>>(
            "controller",
            [](platform::Animator& animator,
               std::shared_ptr<const platform::AnimatorController> controller) {
                animator.SetController(std::move(controller));
            },
            [](const platform::Animator& animator) { return animator.controller(); });
    registry.Register<platform::VideoPlayer>("VideoPlayer")
        .Field("clip", &platform::VideoPlayer::clip)
        .Field("playOnAwake", &platform::VideoPlayer::playOnAwake)
        .Field("isLooping", &platform::VideoPlayer::isLooping);
}

void RegisterUiTypes(ComponentRegistry& registry) {
    registry.Register<platform::UICanvas>("UICanvas")
        .Field("worldCamera", &platform::UICanvas::worldCamera)
        .Field("sortingOrder", &platform::UICanvas::sortingOrder)
        .Field("referenceResolution", &platform::UICanvas::referenceResolution);
    // Has no fields, but still needs its registration for the registry to know the name. The same
    // holds for SceneLoader, NavPath, Persistent and the other types below that have a bare
    // Register call.
    registry.Register<platform::UIHitTester>("UIHitTester");
    registry.Register<platform::UIImage>("UIImage")
        .Field("rect", &platform::UIImage::rect)
        .Field("raycastTarget", &platform::UIImage::raycastTarget)
        .Field("sprite", &platform::UIImage::sprite)
        .Field("color", &platform::UIImage::color);
    registry.Register<platform::UIText>("UIText")
        .Field("rect", &platform::UIText::rect)
        .Field("raycastTarget", &platform::UIText::raycastTarget)
        .Field("text", &platform::UIText::text)
        .Field("color", &platform::UIText::color);
    // The click is registered with Event and not with Field, since it takes listeners to be called
    // and is not a plain value; Button in the episode's layout code adds its listener to the same
    // member.
    registry.Register<platform::UIButton>("UIButton")
        .Field("interactable", &platform::UIButton::interactable)
        .Event("onClick", &platform::UIButton::onClick);
}

void RegisterSceneFlowTypes(ComponentRegistry& registry) {
    // CameraFade, SwitchToGameplay and SplashScreenHandler are also put together in code by
    // BuildSplashScreen. The links it makes there, from the switch to its icon and from the
    // handler to its image, are ordinary fields here, so scene data can set them too.
    registry.Register<CameraFade>("CameraFade")
        .Field("fadeInSpeed", &CameraFade::fadeInSpeed)
        .Field("fadeOutSpeed", &CameraFade::fadeOutSpeed)
        .Field("threshold", &CameraFade::threshold)
        .Field("fadeIn", &CameraFade::fadeIn)
        .Field("color", &CameraFade::color);
    registry.Register<SwitchToGameplay>("SwitchToGameplay")
        .Field("waitTime", &SwitchToGameplay::waitTime)
        .Field("loadingIcon", &SwitchToGameplay::loadingIcon);
    registry.Register<SplashScreenHandler>("SplashScreenHandler")
        .Field("splashImage", &SplashScreenHandler::splashImage)
        .Field("englishImage", &SplashScreenHandler::englishImage)
        .Field("persianImage", &SplashScreenHandler::persianImage);
    registry.Register<SceneLoader>("SceneLoader");
}

// The subsystems' components, with every field a scene may set.
void RegisterGameTypes(ComponentRegistry& registry) {
    // The same 21 keys come back for UseCrowbarOnDoor and, after its own "buttons", for UseKeypad.
    // Nothing links the three lists, so a field that all three types should offer has to be added
    // in three places. The key is spelled ApprocheSide in each of them.
    registry.Register<UseItem>("UseItem")
        .Field("IsEnabled", &UseItem::IsEnabled)
        .Field("ApprocheSide", &UseItem::ApprocheSide)
        .Field("distance", &UseItem::distance)
        .Field("positionMarker", &UseItem::positionMarker)
        .Field("interactionPositionMarker", &UseItem::interactionPositionMarker)
        .Field("animationName", &UseItem::animationName)
        .Field("animationTag", &UseItem::animationTag)
        .Field("itemSerial", &UseItem::itemSerial)
        .Field("removeFromInventory", &UseItem::removeFromInventory)
        .Field("removeFromUsingSlot", &UseItem::removeFromUsingSlot)
        .Field("unlockInput", &UseItem::unlockInput)
        .Field("canUseWithItem", &UseItem::canUseWithItem)
        .Field("agent", &UseItem::agent)
        .Field("animationFinished", &UseItem::animationFinished)
        .Field("playerIsInPlace", &UseItem::playerIsInPlace)
        .Field("soundName", &UseItem::soundName)
        .Field("interactionStarted", &UseItem::interactionStarted)
        .Field("BeforeInteractionComplete", &UseItem::BeforeInteractionComplete)
        .Field("InteractionComplete", &UseItem::InteractionComplete)
        .Field("AfterInteractionComplete", &UseItem::AfterInteractionComplete)
        .Field("IsSatisfied", &UseItem::IsSatisfied);
    // KeypadButton and SafeKeypadButton offer the same pair, a code field and a Tap operation, yet
    // they are distinct types, so the type name in the data decides which one is meant.
    registry.Register<KeypadButton>("KeypadButton")
        .Field("code", &KeypadButton::code)
        .Operation("Tap", &KeypadButton::Tap);
    registry.Register<SafeKeypadButton>("SafeKeypadButton")
        .Field("code", &SafeKeypadButton::code)
        .Operation("Tap", &SafeKeypadButton::Tap);
    // The "mixer" key has no member of its own: one JSON value sets both group pointers. On the
    // way in it passes Check and Read of SceneValue<ManagerMixer> and then SetMixer; on the way
    // out it passes MixerOf and then Write. The functions are given in the order setter, getter,
    // like the lambdas of the other accessors.
    registry.Register<AudioManager>("AudioManager")
        .Accessor<ManagerMixer>("mixer", &SetMixer, &MixerOf)
        .Field("repository", &AudioManager::repository)
        .Field("fx", &AudioManager::fx)
        .Field("musics", &AudioManager::musics);
    registry.Register<BlackLightAction>("BlackLightAction")
        .Field("appearSpeed", &BlackLightAction::appearSpeed)
        .Field("disappearSpeed", &BlackLightAction::disappearSpeed)
        .Field("distance", &BlackLightAction::distance)
        .Field("agentDirection", &BlackLightAction::agentDirection)
        .Field("spriteRenderer", &BlackLightAction::spriteRenderer);
    registry.Register<CameraCrop>("CameraCrop").Field("targetAspect", &CameraCrop::targetAspect);
    // The enabling flag is isEnabled here, in NavAgent and in Pickup, but IsEnabled in
    // DoorInteraction, UseItem, UseCrowbarOnDoor and UseKeypad. The spelling follows each class's
    // member, and JSON keys that differ in case are different keys.
    registry.Register<CameraFollow>("CameraFollow")
        .Field("isEnabled", &CameraFollow::isEnabled)
        .Field("maxSize", &CameraFollow::maxSize)
        .Field("followSpeed", &CameraFollow::followSpeed)
        .Field("xMin", &CameraFollow::xMin)
        .Field("xMax", &CameraFollow::xMax)
        .Field("yMin", &CameraFollow::yMin)
        .Field("yMax", &CameraFollow::yMax)
        .Field("offset", &CameraFollow::offset)
        .Field("target", &CameraFollow::target)
        .Field("isInPlace", &CameraFollow::isInPlace);
    registry.Register<CharacterRepository>("CharacterRepository")
        .Field("characters", &CharacterRepository::characters);
    // Here "UICanvas" is a field, although the same string is also the name of a component type.
    // Field names belong to their own type, so the two do not clash.
    registry.Register<ClickDetector>("ClickDetector")
        .Field("UICanvas", &ClickDetector::UICanvas)
        .Field("UIOverlap", &ClickDetector::UIOverlap)
        .Field("objectOverlap", &ClickDetector::objectOverlap)
        .Field("swipeThreshold", &ClickDetector::swipeThreshold)
        .Field("layers", &ClickDetector::layers)
        .Field("outOfPlay", &ClickDetector::outOfPlay)
        .Field("lastClickTime", &ClickDetector::lastClickTime)
        .Field("doubleClickThreshold", &ClickDetector::doubleClickThreshold)
        .Field("endPos", &ClickDetector::endPos)
        .Field("startTime", &ClickDetector::startTime)
        .Field("endTime", &ClickDetector::endTime);
    registry.Register<CreditsInGame>("CreditsInGame")
        .Field("creditsObject", &CreditsInGame::creditsObject)
        .Field("creditsBackground", &CreditsInGame::creditsBackground)
        .Field("creditsContainer", &CreditsInGame::creditsContainer);
    registry.Register<DesolveScreen>("DesolveScreen")
        .Field("IsLocked", &DesolveScreen::IsLocked)
        .Field("color", &DesolveScreen::color)
        .Field("speed", &DesolveScreen::speed)
        .Field("start", &DesolveScreen::start)
        .Field("isFadeIn", &DesolveScreen::isFadeIn)
        .Field("desolveImage", &DesolveScreen::desolveImage);
    // The node keys begin with a capital, OriginNode and DestinationNode, while NavAgent and
    // NavLoadRoomSensor use originNode and destinationNode. The last six keys, from soundName to
    // IsSatisfied, also end the lists of Pickup and of the three types that share UseItem's keys,
    // in the same order.
    registry.Register<DoorInteraction>("DoorInteraction")
        .Field("openAnimation", &DoorInteraction::openAnimation)
        .Field("toRoom", &DoorInteraction::toRoom)
        .Field("toPosition", &DoorInteraction::toPosition)
        .Field("agentDirection", &DoorInteraction::agentDirection)
        .Field("OriginNode", &DoorInteraction::OriginNode)
        .Field("DestinationNode", &DoorInteraction::DestinationNode)
        .Field("pathName", &DoorInteraction::pathName)
        .Field("IsEnabled", &DoorInteraction::IsEnabled)
        .Field("delayForAnimation", &DoorInteraction::delayForAnimation)
        .Field("detector", &DoorInteraction::detector)
        .Field("agent", &DoorInteraction::agent)
        .Field("animationFinished", &DoorInteraction::animationFinished)
        .Field("blockInteractionAnimation", &DoorInteraction::blockInteractionAnimation)
        .Field("playerInBound", &DoorInteraction::playerInBound)
        .Field("soundName", &DoorInteraction::soundName)
        .Field("interactionStarted", &DoorInteraction::interactionStarted)
        .Field("BeforeInteractionComplete", &DoorInteraction::BeforeInteractionComplete)
        .Field("InteractionComplete", &DoorInteraction::InteractionComplete)
        .Field("AfterInteractionComplete", &DoorInteraction::AfterInteractionComplete)
        .Field("IsSatisfied", &DoorInteraction::IsSatisfied);
    registry.Register<GameController>("GameController")
        .Field("tapEffectObject", &GameController::tapEffectObject)
        .Field("folder", &GameController::folder)
        .Field("saveFileName", &GameController::saveFileName)
        .Field("tapEffectScript", &GameController::tapEffectScript)
        .Field("clickDetector", &GameController::clickDetector)
        .Field("Language", &GameController::Language)
        .Field("isInputLocked", &GameController::isInputLocked)
        .Field("LockExceptions", &GameController::LockExceptions)
        .Field("isGameFinished", &GameController::isGameFinished);
    registry.Register<Helper>("Helper").Operation("ShowHelp", &Helper::ShowHelp);
    // These are the two members that AddHelpFigureMarker fills in. The marker's position is not a
    // field here, because it is kept in the transform of its object.
    registry.Register<HelperPositionMarker>("HelperPositionMarker")
        .Field("scale", &HelperPositionMarker::scale)
        .Field("layerOrder", &HelperPositionMarker::layerOrder);
    // ShowMenus is a method of this type; the component type of the same name is registered
    // separately below.
    registry.Register<InGameMenuHandler>("InGameMenuHandler")
        .Field("settingButton", &InGameMenuHandler::settingButton)
        .Operation("ShowMenus", &InGameMenuHandler::ShowMenus);
    // The one registration that uses LooksUp. The string "Door" is not tied to a member pointer,
    // so the compiler cannot notice when it falls out of step with what it names.
    registry.Register<InteractionManager>("InteractionManager").LooksUp("Door");
    registry.Register<InventoryBackground>("InventoryBackground")
        .Operation("ClickEvent", &InventoryBackground::ClickEvent);
    registry.Register<InventoryButton>("InventoryButton")
        .Field("beforeOpen", &InventoryButton::beforeOpen)
        .Field("afterOpen", &InventoryButton::afterOpen)
        .Field("background", &InventoryButton::background)
        .Field("backgroundScale", &InventoryButton::backgroundScale)
        .Operation("OnClick", &InventoryButton::OnClick);
    registry.Register<InventoryManager>("InventoryManager")
        .Field("usingSlot", &InventoryManager::usingSlot)
        .Field("inventoryBackground", &InventoryManager::inventoryBackground)
        .Field("InventoryLeftSidePanel", &InventoryManager::InventoryLeftSidePanel)
        .Field("InventoryRightSidePanel", &InventoryManager::InventoryRightSidePanel)
        .Field("defaultScale", &InventoryManager::defaultScale)
        .Field("previousPageButton", &InventoryManager::previousPageButton)
        .Field("nextPageButton", &InventoryManager::nextPageButton)
        .Field("inventoryItems", &InventoryManager::inventoryItems)
        .Operation("TurnPage", &InventoryManager::TurnPage);
    registry.Register<Item>("Item")
        .Field("serial", &Item::serial)
        .Field("scale", &Item::scale)
        .Field("inventorySprite", &Item::inventorySprite);
    registry.Register<ItemInfoPopUp>("ItemInfoPopUp")
        .Field("animator", &ItemInfoPopUp::animator)
        .Field("image", &ItemInfoPopUp::image);
    registry.Register<ItemSlot>("ItemSlot")
        .Field("usingSlot", &ItemSlot::usingSlot)
        .Field("scale", &ItemSlot::scale);
    // The fields are registered before the operations, as the argument is complete before
    // AddMenuOperations runs. Each Field call hands on the builder, so the chain's last result is
    // what the function receives and continues, and the Handler type is deduced from it.
    AddMenuOperations(registry.Register<MenuEventHandler>("MenuEventHandler")
                          .Field("settingsButton", &MenuEventHandler::settingsButton)
                          .Field("menuType", &MenuEventHandler::menuType)
                          .Field("menuLanguage", &MenuEventHandler::menuLanguage)
                          .Field("lastMenuLanguage", &MenuEventHandler::lastMenuLanguage)
                          .Field("menuContainer", &MenuEventHandler::menuContainer));
    // Shares menuType, menuLanguage, lastMenuLanguage and menuContainer with MenuEventHandler, has
    // hasHelpButtonBefore in place of settingsButton, and gets the very same operations.
    AddMenuOperations(
        registry.Register<MenuEventHandler_InGame>("MenuEventHandler_InGame")
            .Field("hasHelpButtonBefore", &MenuEventHandler_InGame::hasHelpButtonBefore)
            .Field("menuType", &MenuEventHandler_InGame::menuType)
            .Field("menuLanguage", &MenuEventHandler_InGame::menuLanguage)
            .Field("lastMenuLanguage", &MenuEventHandler_InGame::lastMenuLanguage)
            .Field("menuContainer", &MenuEventHandler_InGame::menuContainer));
    registry.Register<NavAgent>("NavAgent")
        .Field("direction", &NavAgent::direction)
        .Field("walkSpeed", &NavAgent::walkSpeed)
        .Field("runSpeed", &NavAgent::runSpeed)
        .Field("path", &NavAgent::path)
        .Field("navPathDetector", &NavAgent::navPathDetector)
        .Field("collisionTrigger", &NavAgent::collisionTrigger)
        .Field("isEnabled", &NavAgent::isEnabled)
        .Field("isRunning", &NavAgent::isRunning)
        .Field("pathNodes", &NavAgent::pathNodes)
        .Field("originNode", &NavAgent::originNode)
        .Field("destinationNode", &NavAgent::destinationNode)
        .Field("desiredDetector", &NavAgent::desiredDetector)
        .Field("desiredPosition", &NavAgent::desiredPosition)
        .Field("desiredNode", &NavAgent::desiredNode)
        .Field("canMove", &NavAgent::canMove)
        .Field("destinationNodeIndex", &NavAgent::destinationNodeIndex)
        .Field("state", &NavAgent::state)
        .Field("defaultAnimatorSpeed", &NavAgent::defaultAnimatorSpeed);
    // The keys agentDirection and pathName are spelled as in DoorInteraction, but the room is
    // roomNumber here and toRoom there, and the position is agentPosition here and toPosition
    // there.
    registry.Register<NavLoadRoomSensor>("NavLoadRoomSensor")
        .Field("episodeNumber", &NavLoadRoomSensor::episodeNumber)
        .Field("roomNumber", &NavLoadRoomSensor::roomNumber)
        .Field("agentPosition", &NavLoadRoomSensor::agentPosition)
        .Field("originNode", &NavLoadRoomSensor::originNode)
        .Field("destinationNode", &NavLoadRoomSensor::destinationNode)
        .Field("agentDirection", &NavLoadRoomSensor::agentDirection)
        .Field("pathName", &NavLoadRoomSensor::pathName);
    registry.Register<NavNode>("NavNode")
        .Field("isDeadEnd", &NavNode::isDeadEnd)
        .Field("nodes", &NavNode::nodes)
        .Field("threshold", &NavNode::threshold);
    registry.Register<NavPath>("NavPath");
    registry.Register<NavPathDetector>("NavPathDetector").Field("nodes", &NavPathDetector::nodes);
    registry.Register<NavTrigger>("NavTrigger")
        .Field("target", &NavTrigger::target)
        .Field("distance", &NavTrigger::distance)
        .Field("hasReset", &NavTrigger::hasReset)
        .Field("triggered", &NavTrigger::triggered);
    registry.Register<Persistent>("Persistent");
    // Close to DoorInteraction but not interchangeable with it: the flag is isEnabled and not
    // IsEnabled, and the blocking key is blockPickupAnimation and not blockInteractionAnimation.
    // Data copied from one type to the other has to be adapted to such differences.
    registry.Register<Pickup>("Pickup")
        .Field("pickUpAnimation", &Pickup::pickUpAnimation)
        .Field("agent", &Pickup::agent)
        .Field("distance", &Pickup::distance)
        .Field("isEnabled", &Pickup::isEnabled)
        .Field("animationFinished", &Pickup::animationFinished)
        .Field("blockPickupAnimation", &Pickup::blockPickupAnimation)
        .Field("playerInBound", &Pickup::playerInBound)
        .Field("soundName", &Pickup::soundName)
        .Field("interactionStarted", &Pickup::interactionStarted)
        .Field("BeforeInteractionComplete", &Pickup::BeforeInteractionComplete)
        .Field("InteractionComplete", &Pickup::InteractionComplete)
        .Field("AfterInteractionComplete", &Pickup::AfterInteractionComplete)
        .Field("IsSatisfied", &Pickup::IsSatisfied);
    registry.Register<PlaySound>("PlaySound")
        .Field("source", &PlaySound::source)
        .Field("soundClips", &PlaySound::soundClips);
    registry.Register<Player>("Player")
        .Field("hasBlackLight", &Player::hasBlackLight)
        .Field("gameIsOver", &Player::gameIsOver)
        .Field("vanAnimated", &Player::vanAnimated);
    registry.Register<PlayerFootsteps>("PlayerFootsteps");
    registry.Register<PuzzleHelp>("PuzzleHelp").Field("animator", &PuzzleHelp::animator);
    registry.Register<PuzzleHelpAnimator>("PuzzleHelpAnimator");
    // The spelling secordsToTrigger is that of the member and of the key alike, so scene data has
    // to use it in just this form.
    registry.Register<ReverseTimer>("ReverseTimer")
        .Field("timerText", &ReverseTimer::timerText)
        .Field("isStarted", &ReverseTimer::isStarted)
        .Field("isWorking", &ReverseTimer::isWorking)
        .Field("minutes", &ReverseTimer::minutes)
        .Field("seconds", &ReverseTimer::seconds)
        .Field("minutesToTrigger", &ReverseTimer::minutesToTrigger)
        .Field("secordsToTrigger", &ReverseTimer::secordsToTrigger)
        .Field("currentMinutes", &ReverseTimer::currentMinutes)
        .Field("currentSeconds", &ReverseTimer::currentSeconds)
        .Field("secondsPassed", &ReverseTimer::secondsPassed)
        .Field("minutesPassed", &ReverseTimer::minutesPassed)
        .Field("timeout", &ReverseTimer::timeout);
    registry.Register<RoomAgentPosition>("RoomAgentPosition");
    registry.Register<Safe>("Safe")
        .Field("safeKeyPadButtons", &Safe::safeKeyPadButtons)
        .Field("useItem", &Safe::useItem)
        .Field("safeOpen", &Safe::safeOpen)
        .Field("safeOpenScale", &Safe::safeOpenScale)
        .Field("keyCard", &Safe::keyCard)
        .Field("watch", &Safe::watch)
        .Field("keyCardScale", &Safe::keyCardScale)
        .Field("watchScale", &Safe::watchScale);
    registry.Register<SaveGameAnimation>("SaveGameAnimation");
    registry.Register<SaveGameIcon>("SaveGameIcon")
        .Field("savingTime", &SaveGameIcon::savingTime)
        .Field("scale", &SaveGameIcon::scale);
    // NewGame, Resume, Settings, Credits and Quit occur twice, with and without _EN, as separate
    // members. FX, Music, Brithness, Save and Return have no _EN key here, and NewGameQuestion has
    // only the one with _FA. The keys therefore cannot be derived from a pattern and have to be
    // taken from this list.
    registry.Register<SetMenuItems>("SetMenuItems")
        .Field("NewGame_EN", &SetMenuItems::NewGame_EN)
        .Field("Resume_EN", &SetMenuItems::Resume_EN)
        .Field("Settings_EN", &SetMenuItems::Settings_EN)
        .Field("Credits_EN", &SetMenuItems::Credits_EN)
        .Field("Quit_EN", &SetMenuItems::Quit_EN)
        .Field("NewGame", &SetMenuItems::NewGame)
        .Field("Resume", &SetMenuItems::Resume)
        .Field("Settings", &SetMenuItems::Settings)
        .Field("Credits", &SetMenuItems::Credits)
        .Field("Quit", &SetMenuItems::Quit)
        .Field("FX", &SetMenuItems::FX)
        .Field("Music", &SetMenuItems::Music)
        .Field("Brithness", &SetMenuItems::Brithness)
        .Field("Save", &SetMenuItems::Save)
        .Field("Return", &SetMenuItems::Return)
        .Field("NewGameQuestion_FA", &SetMenuItems::NewGameQuestion_FA);
    registry.Register<SettingsRealTimeUpdate>("SettingsRealTimeUpdate")
        .Field("sfx_en", &SettingsRealTimeUpdate::sfx_en)
        .Field("music_en", &SettingsRealTimeUpdate::music_en)
        .Field("brightness_en", &SettingsRealTimeUpdate::brightness_en)
        .Field("sfx_fa", &SettingsRealTimeUpdate::sfx_fa)
        .Field("music_fa", &SettingsRealTimeUpdate::music_fa)
        .Field("brightness_fa", &SettingsRealTimeUpdate::brightness_fa)
        .Field("new_float_sfx", &SettingsRealTimeUpdate::new_float_sfx)
        .Field("new_float_music", &SettingsRealTimeUpdate::new_float_music)
        .Field("new_float_brightness", &SettingsRealTimeUpdate::new_float_brightness)
        .Field("PPE_Enabled", &SettingsRealTimeUpdate::PPE_Enabled);
    // ShowMenus and ShowMenus_InGame have the same two keys but are separate classes with their
    // own member pointers. Unlike the operations of the two menu handlers, these fields are
    // written out twice, so a shared change is needed in both.
    registry.Register<ShowMenus>("ShowMenus")
        .Field("resumeButtons", &ShowMenus::resumeButtons)
        .Field("fade", &ShowMenus::fade);
    registry.Register<ShowMenus_InGame>("ShowMenus_InGame")
        .Field("resumeButtons", &ShowMenus_InGame::resumeButtons)
        .Field("fade", &ShowMenus_InGame::fade);
    registry.Register<TapEffect>("TapEffect")
        .Field("time", &TapEffect::time)
        .Field("normalColor", &TapEffect::normalColor)
        .Field("notificationColor", &TapEffect::notificationColor)
        .Field("particles", &TapEffect::particles)
        .Field("started", &TapEffect::started);
    // Repeats UseItem's list key for key and adds none of its own, so only the type name tells the
    // two apart in scene data.
    registry.Register<UseCrowbarOnDoor>("UseCrowbarOnDoor")
        .Field("IsEnabled", &UseCrowbarOnDoor::IsEnabled)
        .Field("ApprocheSide", &UseCrowbarOnDoor::ApprocheSide)
        .Field("distance", &UseCrowbarOnDoor::distance)
        .Field("positionMarker", &UseCrowbarOnDoor::positionMarker)
        .Field("interactionPositionMarker", &UseCrowbarOnDoor::interactionPositionMarker)
        .Field("animationName", &UseCrowbarOnDoor::animationName)
        .Field("animationTag", &UseCrowbarOnDoor::animationTag)
        .Field("itemSerial", &UseCrowbarOnDoor::itemSerial)
        .Field("removeFromInventory", &UseCrowbarOnDoor::removeFromInventory)
        .Field("removeFromUsingSlot", &UseCrowbarOnDoor::removeFromUsingSlot)
        .Field("unlockInput", &UseCrowbarOnDoor::unlockInput)
        .Field("canUseWithItem", &UseCrowbarOnDoor::canUseWithItem)
        .Field("agent", &UseCrowbarOnDoor::agent)
        .Field("animationFinished", &UseCrowbarOnDoor::animationFinished)
        .Field("playerIsInPlace", &UseCrowbarOnDoor::playerIsInPlace)
        .Field("soundName", &UseCrowbarOnDoor::soundName)
        .Field("interactionStarted", &UseCrowbarOnDoor::interactionStarted)
        .Field("BeforeInteractionComplete", &UseCrowbarOnDoor::BeforeInteractionComplete)
        .Field("InteractionComplete", &UseCrowbarOnDoor::InteractionComplete)
        .Field("AfterInteractionComplete", &UseCrowbarOnDoor::AfterInteractionComplete)
        .Field("IsSatisfied", &UseCrowbarOnDoor::IsSatisfied);
    registry.Register<UseKeypad>("UseKeypad")
        .Field("buttons", &UseKeypad::buttons)
        .Field("IsEnabled", &UseKeypad::IsEnabled)
        .Field("ApprocheSide", &UseKeypad::ApprocheSide)
        .Field("distance", &UseKeypad::distance)
        .Field("positionMarker", &UseKeypad::positionMarker)
        .Field("interactionPositionMarker", &UseKeypad::interactionPositionMarker)
        .Field("animationName", &UseKeypad::animationName)
        .Field("animationTag", &UseKeypad::animationTag)
        .Field("itemSerial", &UseKeypad::itemSerial)
        .Field("removeFromInventory", &UseKeypad::removeFromInventory)
        .Field("removeFromUsingSlot", &UseKeypad::removeFromUsingSlot)
        .Field("unlockInput", &UseKeypad::unlockInput)
        .Field("canUseWithItem", &UseKeypad::canUseWithItem)
        .Field("agent", &UseKeypad::agent)
        .Field("animationFinished", &UseKeypad::animationFinished)
        .Field("playerIsInPlace", &UseKeypad::playerIsInPlace)
        .Field("soundName", &UseKeypad::soundName)
        .Field("interactionStarted", &UseKeypad::interactionStarted)
        .Field("BeforeInteractionComplete", &UseKeypad::BeforeInteractionComplete)
        .Field("InteractionComplete", &UseKeypad::InteractionComplete)
        .Field("AfterInteractionComplete", &UseKeypad::AfterInteractionComplete)
        .Field("IsSatisfied", &UseKeypad::IsSatisfied);
    registry.Register<UsingSlot>("UsingSlot")
        .Field("gameController", &UsingSlot::gameController)
        .Field("scale", &UsingSlot::scale);
    registry.Register<Wall>("Wall").Field("stopPosition", &Wall::stopPosition);
    // The type name starts with a lower-case letter like the class itself, unlike the other type
    // names registered here, and scene data must use that form.
    registry.Register<cameraZoomController>("cameraZoomController")
        .Field("maintainWidth", &cameraZoomController::maintainWidth)
        .Field("adaptPosition", &cameraZoomController::adaptPosition)
        .Field("initialPosition", &cameraZoomController::initialPosition)
        .Field("initialAspect", &cameraZoomController::initialAspect)
        .Field("initialSize", &cameraZoomController::initialSize)
        .Field("initialWidth", &cameraZoomController::initialWidth);
    // From here on the list returns to platform types. These are thus spread over three functions:
    // further ones are in RegisterEngineTypes and RegisterUiTypes, and a search for one of them
    // has to cover all three.
    registry.Register<platform::AudioSource>("AudioSource")
        .Field("loop", &platform::AudioSource::loop)
        .Field("playOnAwake", &platform::AudioSource::playOnAwake)
        .Field("volume", &platform::AudioSource::volume)
        .Field("pitch", &platform::AudioSource::pitch)
        .Field("clip", &platform::AudioSource::clip);
    // The two colliders differ only in the key for their extent, size for the box and radius for
    // the circle; isTrigger, hasBody and offset are common to both.
    registry.Register<platform::BoxCollider2D>("BoxCollider2D")
        .Field("size", &platform::BoxCollider2D::size)
        .Field("isTrigger", &platform::BoxCollider2D::isTrigger)
        .Field("hasBody", &platform::BoxCollider2D::hasBody)
        .Field("offset", &platform::BoxCollider2D::offset);
    registry.Register<platform::CircleCollider2D>("CircleCollider2D")
        .Field("radius", &platform::CircleCollider2D::radius)
        .Field("isTrigger", &platform::CircleCollider2D::isTrigger)
        .Field("hasBody", &platform::CircleCollider2D::hasBody)
        .Field("offset", &platform::CircleCollider2D::offset);
    registry.Register<platform::EventSystem>("EventSystem");
    registry.Register<platform::ParticleSystem>("ParticleSystem")
        .Field("startColor", &platform::ParticleSystem::startColor);
    registry.Register<platform::SkeletonAnimation>("SkeletonAnimation")
        .Accessor<std::vector<platform::SkeletonSlot>>(
            "slots",
            [](platform::SkeletonAnimation& skeleton, std::vector<platform::SkeletonSlot> slots) {
                // AddSlot is called once for each slot, in list order, and nothing is cleared
                // first, so the setter counts on a skeleton that has no slots yet. An empty list
                // adds nothing. The loop variable is not const because each slot is moved out of
                // the vector, which the setter owns by value.
                for (platform::SkeletonSlot& slot : slots) {
                    skeleton.AddSlot(std::move(slot));
                }
            },
            [](const platform::SkeletonAnimation& skeleton) { return skeleton.slots(); });
    registry.Register<platform::SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &platform::SpriteRenderer::sprite)
        .Field("color", &platform::SpriteRenderer::color)
        .Field("sortingOrder", &platform::SpriteRenderer::sortingOrder)
        .Field("size", &platform::SpriteRenderer::size);
    registry.Register<platform::UISlider>("UISlider")
        .Field("minValue", &platform::UISlider::minValue)
        .Field("maxValue", &platform::UISlider::maxValue);
}

} // namespace

// The registry belongs to the caller and is only filled here. No type name occurs in two of the
// helpers, so one call registers each type once. The helpers sit in an unnamed namespace, which
// makes this function the only way to reach them from other sources; a new helper has to be called
// here to take effect.
void RegisterCommonComponents(ComponentRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterUiTypes(registry);
    RegisterSceneFlowTypes(registry);
    RegisterGameTypes(registry);
}
