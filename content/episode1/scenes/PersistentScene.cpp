/*
 * Builds the game controller object and hangs the rest of the scene under it: the sounds, the
 * in-game canvas, the puzzle help figure and the tap effect. BuildPersistentScene runs the
 * helpers, and AddCanvas puts the interface together, where the order of the calls is also the
 * drawing order of plain elements. Objects are created first and their addresses handed to the
 * components that work on them, so an object must exist before a component can point to it. A
 * press travels from a button's event to a component method through a lambda holding a reference
 * to that component.
 */
#include "content/episode1/Credits_Animation.h"
#include "content/episode1/GlobalAcidMachineTimer.h"
#include "content/episode1/scenes/Credits.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/Menus.h"
#include "content/episode1/scenes/UiLayout.h"
#include "core/GameController.h"
#include "core/Persistent.h"
#include "core/SaveGameAnimation.h"
#include "core/SaveGameIcon.h"
#include "input/ClickDetector.h"
#include "input/TapEffect.h"
#include "inventory/InventoryBackground.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemInfoPopUp.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraFade.h"
#include "presentation/CharacterRepository.h"
#include "presentation/CreditsInGame.h"
#include "presentation/DesolveScreen.h"
#include "presentation/Helper.h"
#include "presentation/InGameMenuHandler.h"
#include "presentation/MenuEventHandler_InGame.h"
#include "presentation/PuzzleHelp.h"
#include "presentation/PuzzleHelpAnimator.h"
#include "presentation/ReverseTimer.h"
#include "presentation/SetMenuItems.h"
#include "presentation/SettingsRealTimeUpdate.h"
#include "presentation/ShowMenus_InGame.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using platform::GameObject;
using platform::Rect;
using platform::Scene;
using platform::Vec3;

namespace {

// The close-ups (keypads, the fuse box, the board, the blueprint, the laptop) sort up to 10.
constexpr int kAboveCloseUps = 20;

// The object's elements get a canvas of their own in front of every close-up, so what the player
// must always see and reach (the pause button and menu, the countdown, the subtitles) stays on
// top of them.
void KeepAboveCloseUps(GameObject& object) {
    // Order 20 lies above the close-ups' highest order, 10, with some room between; the hit tester
    // goes with the new canvas so that its elements can be pressed as well as seen.
    object.AddComponent<platform::UICanvas>().sortingOrder = kAboveCloseUps;
    object.AddComponent<platform::UIHitTester>();
}

// Behind the pause menu's panels and in front of everything else, shown with the menu: while
// the game is paused, a press anywhere else reaches nothing behind the menu.
void AddMenuBlocker(Scene& scene, GameObject& menus) {
    GameObject& blocker = Element(scene, "MenuBlocker", menus, {0, 0, 1920, 1080});
    blocker.GetComponent<platform::UIImage>()->color = {0, 0, 0, 0.5f};
    // Hidden by zero scale, not switched off, so the object stays active and a change of scale is
    // enough to show it.
    blocker.transform().localScale = Vec3::Zero();
}

// The pause menu: its components on "MenuManager", its items under "Menus", hidden until its
// button "SettingsButton" opens it.
void AddInGameMenu(Scene& scene, GameObject& canvas, GameObject& menuButton) {
    GameObject& manager = scene.CreateObject("MenuManager", &canvas);
    KeepAboveCloseUps(manager);
    auto& fade = manager.AddComponent<CameraFade>();
    fade.fadeIn = true;
    auto& start = manager.AddComponent<ShowMenus_InGame>();
    auto& handler = manager.AddComponent<MenuEventHandler_InGame>();
    auto& items = manager.AddComponent<SetMenuItems>();
    start.fade = &fade;
    GameObject& menus = scene.CreateObject("Menus", &manager);
    // Added before the menu items, so the panels AddMenu creates afterwards are drawn over the
    // blocker and still receive their presses.
    AddMenuBlocker(scene, menus);
    // Each language has its own resume item, so the start component gets the whole list and not a
    // single button.
    for (GameObject* resume : AddMenu(scene, menus, handler, items)) {
        start.resumeButtons.emplace_back(resume);
    }
    // AddMenu creates "MainMenu", so this lookup has to come after it and use the same name. The
    // container "Menus" keeps its scale; the blocker and the main menu are hidden one by one.
    menus.transform().Find("MainMenu")->localScale = Vec3::Zero();

    // The opener sits on the button's parent, so the component that the lambda below refers to
    // belongs to the same small group of objects as the button. The button fills its container
    // exactly.
    auto& opener = menuButton.AddComponent<InGameMenuHandler>();
    opener.settingButton = &menuButton;
    Button(scene, "SettingsButton", menuButton, {40, 940, 100, 100},
           [&opener] { opener.ShowMenus(); });
}

// The credits the in-game menu plays over everything; they run in unscaled time, as the game
// is paused meanwhile.
void AddInGameCredits(Scene& scene, GameObject& canvas) {
    GameObject& background = Element(scene, "CreditsBackground", canvas, {0, 0, 1920, 1080});
    background.GetComponent<platform::UIImage>()->color = {0, 0, 0, 1};
    background.transform().localScale = Vec3::Zero();
    KeepAboveCloseUps(background);
    GameObject& container = scene.CreateObject("CreditsContainer", &canvas);
    KeepAboveCloseUps(container);
    container.transform().localScale = Vec3::Zero();
    Credits_Animation& parts = AddCreditsRoll(scene, container, false);
    GameObject& roll = parts.gameObject();
    std::vector<platform::Animator*> animators;
    roll.GetComponentsInChildren(animators, true);
    // Collected once, after AddCreditsRoll has built the parts: an animator added to the roll
    // later would miss this switch and could stand still during the pause.
    for (platform::Animator* animator : animators) {
        animator->updateMode = platform::Animator::UpdateMode::UnscaledTime;
    }
    auto& credits = roll.AddComponent<CreditsInGame>();
    // The component sits on the roll but also gets the background and the container, because those
    // two are siblings on the canvas, each hidden by its own zero scale.
    credits.creditsObject = &roll;
    credits.creditsBackground = &background;
    credits.creditsContainer = &container;
}

// Every item definition of the episode; the pictures are named after the serials.
std::vector<ItemDefinition> Episode1Catalogue() {
    std::vector<ItemDefinition> catalogue;
    for (const char* serial :
         {"E1R1BackPack", "E1R1Crowbar", "E1R1Knife", "E1R3ToolBox", "E1R4GasCan", "E1R6Hose",
          "E1R7KeyCard", "E1R7Watch", "E1R8BlackLight", "E1R8PasswordNote", "E1R8Adapter",
          "E1R8CarKeys", "E1R9HandGun"}) {
        // The serial "E1R1Knife", for example, gives the picture "Item_E1R1Knife". Definitions are
        // shared and const, so a holder cannot change one for the others. A new item needs its
        // serial in the list above.
        catalogue.push_back(std::make_shared<const ItemInstance>(
            ItemInstance{serial, std::string("Item_") + serial}));
    }
    return catalogue;
}

// A slot with its picture as first child, hidden until an item is shown. Presses go to the
// slot, not to its picture.
ItemSlot& AddSlot(Scene& scene, const char* name, GameObject& parent, Rect rect) {
    GameObject& slot = Element(scene, name, parent, rect);
    // Rectangles are in canvas coordinates even for children, so the inset of 10 is worked out
    // from the slot's own position: a slot at {1760, 740, 120, 120} gets a picture at {1770, 750,
    // 100, 100}.
    GameObject& picture = Element(scene, "ItemImage", slot,
                                  {rect.x + 10, rect.y + 10, rect.width - 20, rect.height - 20});
    picture.GetComponent<platform::UIImage>()->raycastTarget = false;
    // The picture alone is switched off; the slot stays active, so an empty one can still be
    // pressed.
    picture.SetActive(false);
    return slot.AddComponent<ItemSlot>();
}

// Three rows of three tiles, the first row at the top.
void AddTiles(Scene& scene, GameObject& window, ItemSlot& usingSlot) {
    for (int i = 0; i < 9; ++i) {
        // The column is i % 3 and the row i / 3, divided as integers before the cast. For i = 5
        // that is column 2, row 1, so x = 500 + 640 = 1140 and y = 660 - 250 = 410. Heights grow
        // upwards, which is why lower rows subtract.
        const Rect rect{500.0f + static_cast<float>(i % 3) * 320,
                        660.0f - static_cast<float>(i / 3) * 250, 280, 220};
        // The name counts from 1, up to "Tile (9)". The temporary string lives until the end of
        // the whole statement, so its c_str() stays valid during the AddSlot call. Every tile gets
        // the same using slot.
        AddSlot(scene, ("Tile (" + std::to_string(i + 1) + ")").c_str(), window, rect).usingSlot =
            &usingSlot;
    }
}

// Hidden, then open on "Open" for 2.5 s, then closing.
std::shared_ptr<platform::AnimatorController> PopUpController() {
    using platform::AnimatorConditionMode;
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "ItemInfoPopUp";
    controller->AddBool("Open");
    // The last value of each state is its scale, so hiding and showing happen through the states
    // themselves: zero, full size, then zero again while closing.
    controller->AddState({"Hidden", "", 1, true, {}, Vec3::Zero()})
        .AddState({"PopUpOpen", "", 2.5f, false, {}, Vec3::One()})
        .AddState({"PopUpClose", "", 0.25f, false, {}, Vec3::Zero()});
    // "PopUpOpen" has two ways out: "Open" being cleared early, or its 2.5 s running out. "Open"
    // is a bool and not a trigger, so it stays set until code clears it; if it is still set on the
    // return to "Hidden", the pop-up opens again.
    controller->AddTransition({"Hidden", "PopUpOpen", {{"Open", AnimatorConditionMode::If, 0}}})
        .AddTransition({"PopUpOpen", "PopUpClose", {{"Open", AnimatorConditionMode::IfNot, 0}}})
        .AddTransition({"PopUpOpen", "PopUpClose", {}, true, 1})
        .AddTransition({"PopUpClose", "Hidden", {}, true, 1});
    return controller;
}

void AddItemInfoPopUp(Scene& scene, GameObject& canvas) {
    GameObject& popUp = Element(scene, "ItemInfoPopUp", canvas, {760, 640, 400, 300});
    // Inset by 50 at the sides and 30 above and below, so the pop-up's own image shows as a frame
    // around the item.
    GameObject& picture = Element(scene, "ItemPicture", popUp, {810, 670, 300, 240});
    picture.GetComponent<platform::UIImage>()->raycastTarget = false;
    popUp.AddComponent<platform::Animator>().SetController(PopUpController());
    popUp.AddComponent<ItemInfoPopUp>().image = picture.GetComponent<platform::UIImage>();
}

// The backdrop comes first, so the button and the window are drawn over it.
void AddInventory(Scene& scene, GameObject& canvas) {
    GameObject& backdrop = Element(scene, "InventoryBackground", canvas, {0, 0, 1920, 1080});
    backdrop.GetComponent<platform::UIImage>()->color = {0, 0, 0, 0.6f};
    auto& backdropClick = backdrop.AddComponent<InventoryBackground>();
    // The backdrop spans the canvas, so a press that misses the elements drawn over it ends up in
    // ClickEvent.
    backdropClick.Listen(backdrop.AddComponent<platform::UIButton>().onClick,
                         [&backdropClick] { backdropClick.ClickEvent(); });

    GameObject& background =
        Element(scene, "InventoryButtonBackground", canvas, {1740, 900, 160, 160});
    // Created after its background and 20 smaller on each side, so the background forms a rim
    // around the button.
    GameObject& buttonObject = Element(scene, "InventoryButton", canvas, {1760, 920, 120, 120});
    auto& press = buttonObject.AddComponent<platform::UIButton>();
    auto& button = buttonObject.AddComponent<InventoryButton>();
    button.beforeOpen = "InventoryClosed";
    button.afterOpen = "InventoryOpen";
    button.background = &background;
    button.Listen(press.onClick, [&button] { button.OnClick(); });

    // Has to exist before the tiles, as AddTiles stores its address in each of them; the inventory
    // manager gets the same object below.
    ItemSlot& usingSlot = AddSlot(scene, "UsingSlot", canvas, {1760, 740, 120, 120});
    usingSlot.gameObject().SetTag("UsingSlot");
    usingSlot.gameObject().AddComponent<UsingSlot>();

    // The panels stand on both sides of the window with a gap of 20: the left one ends at 440, the
    // window runs from 460 to 1460, and the right one starts at 1480. They come before the window
    // because its page buttons are drawn over them.
    GameObject& left = Element(scene, "InventoryLeftSidePanel", canvas, {300, 140, 140, 800});
    GameObject& right = Element(scene, "InventoryRightSidePanel", canvas, {1480, 140, 140, 800});
    GameObject& window = Element(scene, "Inventory", canvas, {460, 140, 1000, 800});
    window.SetTag("Inventory");
    AddTiles(scene, window, usingSlot);
    auto& inventory = window.AddComponent<InventoryManager>();
    // The page buttons are children of the window, so they follow its visibility, although they
    // lie outside its rectangle and over the side panels. Their lambdas differ in the step alone,
    // -1 back and 1 forward.
    inventory.previousPageButton = &Button(
        scene, "InventoryPreviousPage", window, {320, 480, 100, 120},
        [&inventory] { inventory.TurnPage(-1); }, "<");
    inventory.nextPageButton = &Button(
        scene, "InventoryNextPage", window, {1500, 480, 100, 120},
        [&inventory] { inventory.TurnPage(1); }, ">");
    inventory.usingSlot = &usingSlot.gameObject();
    inventory.inventoryBackground = &backdrop;
    inventory.InventoryLeftSidePanel = &left;
    inventory.InventoryRightSidePanel = &right;
    inventory.inventoryItems = Episode1Catalogue();
}

void AddCountdown(Scene& scene, GameObject& canvas) {
    GameObject& timerObject = Element(scene, "Timer", canvas, {860, 980, 200, 80});
    KeepAboveCloseUps(timerObject);
    auto& timer = timerObject.AddComponent<ReverseTimer>();
    // The countdown starts at 5:00. The five is entered in both minutes and currentMinutes, so
    // another length has to be set in both places.
    timer.minutes = 5;
    timer.seconds = 0;
    timer.secordsToTrigger = 1;
    timer.currentMinutes = 5;
    auto& display = timerObject.AddComponent<GlobalAcidMachineTimer>();
    display.timerText = &Label(scene, "TimerText", timerObject, {860, 980, 200, 80});
}

std::shared_ptr<const Character> Speaker(const char* serial, const char* name) {
    // The portrait's name comes from the serial: "EL" gives "Portrait_EL".
    return std::make_shared<Character>(Character{serial, name, std::string("Portrait_") + serial});
}

// English lines read left to right with the portrait on the left; Persian ones mirror that.
void AddSubtitles(Scene& scene, GameObject& canvas) {
    GameObject& subtitles = Element(scene, "SubtitleContainer", canvas, {260, 40, 1400, 160});
    subtitles.GetComponent<platform::UIImage>()->raycastTarget = false;
    KeepAboveCloseUps(subtitles);
    GameObject& english = scene.CreateObject("Subtitle_EN", &subtitles);
    // Made with CreateObject and not Element, which would bring an image along; this object
    // carries text alone. The English text runs from 440 to 1640, right of an icon that ends at
    // 400, and the Persian text from 280 to 1480, left of an icon that starts at 1520. Both sets
    // use the same strip, so they would overlap if shown together.
    english.AddComponent<platform::UIText>().rect = {440, 60, 1200, 120};
    Element(scene, "SpeakerIcon_EN", subtitles, {280, 60, 120, 120});
    GameObject& persian = scene.CreateObject("Subtitle", &subtitles);
    persian.AddComponent<platform::UIText>().rect = {280, 60, 1200, 120};
    Element(scene, "SpeakerIcon", subtitles, {1520, 60, 120, 120});
    subtitles.AddComponent<CharacterRepository>().characters = {Speaker("EL", "Player"),
                                                                Speaker("ELG", "Player's ghost"),
                                                                Speaker("MG", "Stranger's ghost")};
}

// Last on the canvas, so it covers the whole screen and the rest of the in-game UI.
void AddSaveIcon(Scene& scene, GameObject& canvas) {
    GameObject& object = Element(scene, "SaveGameIcon", canvas, {1780, 40, 100, 100});
    object.GetComponent<platform::UIImage>()->raycastTarget = false;
    // Out of sight at the start; the size to show it at is kept apart, in the scale field of
    // SaveGameIcon below.
    object.transform().localScale = Vec3::Zero();
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "SaveGameIcon";
    controller->AddTrigger("Saving");
    object.AddComponent<platform::Animator>().SetController(std::move(controller));
    object.AddComponent<SaveGameIcon>().scale = Vec3::One();
    object.AddComponent<SaveGameAnimation>();
}

void AddDesolveScreen(Scene& scene, GameObject& canvas) {
    // Built last by AddCanvas, so it covers the plain elements before it. Those that
    // KeepAboveCloseUps gave a canvas of order 20 still sort by that order.
    GameObject& object = Element(scene, "DesolveScreen", canvas, {0, 0, 1920, 1080});
    object.transform().localScale = Vec3::Zero();
    auto* image = object.GetComponent<platform::UIImage>();
    image->color = {0, 0, 0, 0};
    // The image spans the whole screen even when transparent, so it must let presses through or
    // the interface under it could not be reached.
    image->raycastTarget = false;
    object.AddComponent<DesolveScreen>().color = {0, 0, 0, 1};
}

// One row of the sound tables below, kept to plain values so that a table can be written as a
// braced list.
struct SoundData {
    const char* name;
    double length;
    bool loop;
};

std::vector<Sound> Records(std::initializer_list<SoundData> sounds) {
    std::vector<Sound> records;
    for (const SoundData& data : sounds) {
        Sound sound;
        sound.name = data.name;
        // The clip takes the same name as the sound, so a row needs one name for both.
        sound.clip =
            std::make_shared<platform::AudioClip>(platform::AudioClip{data.name, data.length});
        sound.loop = data.loop;
        records.push_back(std::move(sound));
    }
    return records;
}

void AddAudio(Scene& scene, GameObject& controller) {
    GameObject& object = scene.CreateObject("AudioManager", &controller);
    auto& audio = object.AddComponent<AudioManager>();
    auto mixer = platform::AudioMixer::Create("MainMixer");
    // Two groups of one mixer, so effects and music can be adjusted apart from each other.
    audio.fxMixerGroup = mixer->AddGroup("SFX", "SFX");
    audio.musicMixerGroup = mixer->AddGroup("Music", "Music");
    audio.repository = &object;
    // Sounds are asked for by these names, so they must match the strings used elsewhere, such as
    // "FX_CrowbarCrank" for the board and "FX_CarDoor" for the door in room 1. The rows marked
    // true repeat: the ambience, the car, the pouring gas and the generator.
    audio.fx = Records({{"FX_Ambient", 30, true},
                        {"FX_Bleep", 0.4, false},
                        {"FX_Car", 4, true},
                        {"FX_CarDoor", 1.2, false},
                        {"FX_CarStart", 2.5, false},
                        {"FX_ClockTick", 0.3, false},
                        {"FX_CrowbarCrank", 1.5, false},
                        {"FX_CuttingWire", 0.6, false},
                        {"FX_Fall", 1.4, false},
                        {"FX_Footstep", 0.3, false},
                        {"FX_GateOpen", 5.5, false},
                        {"FX_GasCan", 3, false},
                        {"FX_Keypad_Button", 0.2, false},
                        {"FX_Keypad_Fail", 0.8, false},
                        {"FX_Keypad_Open", 1, false},
                        {"FX_OpenFuseBox", 1, false},
                        {"FX_OpenInventory", 0.5, false},
                        {"FX_Pickup", 0.6, false},
                        {"FX_PouringGas", 3, true},
                        {"FX_PowerGenerator", 5, true},
                        {"FX_Rope", 2, false},
                        {"FX_ScrewDriver", 1, false},
                        {"FX_Summon", 3, false},
                        {"FX_TurnPage", 0.5, false}});
    // The credits music is the one track here that ends instead of repeating.
    audio.musics = Records({{"Music_Background", 120, true},
                            {"Music_Full", 90, true},
                            {"Music_MainMenu", 60, true},
                            {"Music_Credits", 150, false}});
}

// Rests in "Hide", out of sight; on "Show" it appears for six seconds and speaks the hint half a
// second in; "Invisible" sends it back at once.
std::shared_ptr<platform::AnimatorController> HelpFigureController() {
    using platform::AnimatorConditionMode;
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "PuzzleHelp";
    controller->AddTrigger("Show").AddTrigger("Invisible");
    controller->AddState({"Hide", "", 1, true, {}, Vec3::Zero()})
        .AddState({"Appear", "", 6, false, {{0.5f, "ShowHelp"}}, Vec3::One()});
    // An empty source name means any state. The "Invisible" transition waits for no exit time and
    // has a blend of 0, so the figure can vanish in the middle of "Appear"; within the first half
    // second this also means that "ShowHelp" is not reached and no hint is spoken.
    controller->AddTransition({"Hide", "Appear", {{"Show", AnimatorConditionMode::If, 0}}})
        .AddTransition({"Appear", "Hide", {}, true, 1})
        .AddTransition(
            {"", "Hide", {{"Invisible", AnimatorConditionMode::If, 0}}, false, 1, 0, true});
    return controller;
}

void AddHelpFigure(Scene& scene, GameObject& controller) {
    GameObject& helper = scene.CreateObject("PuzzleHelper", &controller);
    auto& help = helper.AddComponent<PuzzleHelp>();
    GameObject& figure = scene.CreateObject("HelpFigure", &helper);
    figure.AddComponent<platform::SpriteRenderer>().sprite = "HelpFigure";
    auto& animator = figure.AddComponent<platform::Animator>();
    animator.SetController(HelpFigureController());
    // Placed on the animator's own object, whose "Appear" state raises "ShowHelp", while
    // PuzzleHelp sits on the parent and drives the figure through the animator pointer.
    figure.AddComponent<PuzzleHelpAnimator>();
    help.animator = &animator;
}

GameObject& AddCanvas(Scene& scene, GameObject& controller) {
    GameObject& canvas = AddUiCanvas(scene, "Canvas", &controller);
    canvas.AddComponent<platform::EventSystem>();
    // Created here and not in AddInGameMenu, because it is a direct child of the canvas beside the
    // menu, and BuildPersistentScene looks it up there by name.
    GameObject& menuButton = Element(scene, "SettingsButtonContainer", canvas, {40, 940, 100, 100});
    KeepAboveCloseUps(menuButton);
    GameObject& helpButton = Element(scene, "PuzzleHelpButton", canvas, {160, 940, 100, 100});
    auto& helper = helpButton.AddComponent<Helper>();
    helper.Listen(helpButton.AddComponent<platform::UIButton>().onClick,
                  [&helper] { helper.ShowHelp(); });
    // From here on the order decides what covers what: the inventory lies under the item pop-up,
    // and the pop-up under the dissolve screen.
    AddInventory(scene, canvas);
    AddCountdown(scene, canvas);
    AddInGameMenu(scene, canvas, menuButton);
    AddInGameCredits(scene, canvas);

    AddSubtitles(scene, canvas);
    AddSaveIcon(scene, canvas);
    AddItemInfoPopUp(scene, canvas);
    AddDesolveScreen(scene, canvas);
    return canvas;
}

} // namespace

void BuildPersistentScene(Scene& scene) {
    // Root of the scene: sounds, canvas, help figure and tap effect are its children, so they
    // share its lifetime.
    GameObject& object = scene.CreateObject("GameController");
    auto& controller = object.AddComponent<GameController>();
    auto& detector = object.AddComponent<ClickDetector>();
    object.AddComponent<Persistent>();
    AddAudio(scene, object);

    GameObject& canvas = AddCanvas(scene, object);
    detector.UICanvas = &canvas;
    // These must be direct children of the canvas under exactly these names, and AddCanvas must
    // have run. Renaming one where it is created means renaming it here too.
    for (const char* pause :
         {"SettingsButtonContainer", "MenuManager", "CreditsBackground", "CreditsContainer"}) {
        detector.outOfPlay.emplace_back(&canvas.transform().Find(pause)->gameObject());
    }
    detector.layers = {"Interactable", "Floor"};
    detector.swipeThreshold = 30;

    AddHelpFigure(scene, object);

    // A child of the controller and not of the canvas, so it is no part of the interface's drawing
    // order.
    GameObject& tapEffect = scene.CreateObject("TapEffect", &object);
    tapEffect.AddComponent<platform::ParticleSystem>();
    tapEffect.AddComponent<TapEffect>().time = 0.5f;
    controller.tapEffectObject = &tapEffect;
}
