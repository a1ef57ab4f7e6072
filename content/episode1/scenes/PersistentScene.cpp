#include "content/episode1/scenes/Episode1Scenes.h"
#include "core/GameController.h"
#include "core/Persistent.h"
#include "input/ClickDetector.h"
#include "input/TapEffect.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemSlot.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/GlobalAcidMachineTimer.h"
#include "presentation/ReverseTimer.h"

using platform::GameObject;
using platform::Rect;
using platform::Scene;
using platform::Vec3;

namespace {

// The in-game UI is laid out for a 1920 x 1080 screen.
GameObject& Element(Scene& scene, const char* name, GameObject& parent, Rect rect) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.layer = 5;
    object.AddComponent<platform::UIImage>().rect = rect;
    return object;
}

void AddSliders(Scene& scene, GameObject& menu, const char* suffix) {
    struct SliderData {
        const char* name;
        float max;
        float y;
    };
    const SliderData sliders[] = {
        {"FXSlider", 100, 600}, {"MusicSlider", 100, 500}, {"BrightnessSlider", 1, 400}};
    for (const auto& data : sliders) {
        GameObject& object =
            Element(scene, (std::string(data.name) + suffix).c_str(), menu, {660, data.y, 600, 40});
        auto& slider = object.AddComponent<platform::UISlider>();
        slider.maxValue = data.max;
    }
}

void AddSettingsMenu(Scene& scene, GameObject& canvas) {
    GameObject& manager = scene.CreateObject("MenuManager", &canvas);
    GameObject& menus = scene.CreateObject("Menus", &manager);
    GameObject& settings = scene.CreateObject("SettingsSubMenu", &menus);
    settings.transform().localScale = Vec3::Zero();
    AddSliders(scene, scene.CreateObject("SubMenu_EN", &settings), "");
    AddSliders(scene, scene.CreateObject("SubMenu_FA", &settings), "_FA");
}

void AddInventory(Scene& scene, GameObject& canvas) {
    GameObject& background =
        Element(scene, "InventoryButtonBackground", canvas, {1740, 900, 160, 160});
    GameObject& buttonObject = Element(scene, "InventoryButton", canvas, {1760, 920, 120, 120});
    buttonObject.AddComponent<platform::UIButton>();
    auto& button = buttonObject.AddComponent<InventoryButton>();
    button.beforeOpen = "InventoryClosed";
    button.afterOpen = "InventoryOpen";
    button.background = &background;

    GameObject& window = Element(scene, "Inventory", canvas, {460, 140, 1000, 800});
    window.tag = "Inventory";
    window.AddComponent<InventoryManager>();

    GameObject& usingSlot = Element(scene, "UsingSlot", canvas, {1760, 740, 120, 120});
    usingSlot.tag = "UsingSlot";
    usingSlot.AddComponent<ItemSlot>();
    Element(scene, "ItemImage", usingSlot, {1770, 750, 100, 100}).SetActive(false);
}

void AddCountdown(Scene& scene, GameObject& canvas) {
    GameObject& timerObject = Element(scene, "Timer", canvas, {860, 980, 200, 80});
    auto& timer = timerObject.AddComponent<ReverseTimer>();
    timer.minutes = 5;
    timer.currentMinutes = 5;
    timerObject.AddComponent<GlobalAcidMachineTimer>();
}

GameObject& AddCanvas(Scene& scene, GameObject& controller) {
    GameObject& canvas = scene.CreateObject("Canvas", &controller);
    canvas.layer = 5;
    canvas.AddComponent<platform::UICanvas>();
    canvas.AddComponent<platform::UIHitTester>();
    canvas.AddComponent<platform::EventSystem>();
    Element(scene, "SettingsButtonContainer", canvas, {40, 940, 100, 100});
    Element(scene, "PuzzleHelpButton", canvas, {160, 940, 100, 100});
    AddInventory(scene, canvas);
    AddCountdown(scene, canvas);
    AddSettingsMenu(scene, canvas);

    GameObject& subtitles = Element(scene, "SubtitleContainer", canvas, {260, 40, 1400, 160});
    subtitles.GetComponent<platform::UIImage>()->raycastTarget = false;
    GameObject& line = scene.CreateObject("Text", &subtitles);
    line.AddComponent<platform::UIText>().rect = {280, 60, 1360, 120};
    return canvas;
}

} // namespace

void BuildPersistentScene(Scene& scene) {
    GameObject& object = scene.CreateObject("GameController");
    auto& controller = object.AddComponent<GameController>();
    auto& detector = object.AddComponent<ClickDetector>();
    object.AddComponent<Persistent>();

    GameObject& canvas = AddCanvas(scene, object);
    detector.UICanvas = &canvas;
    detector.layers = {"Interactable", "Floor"};
    detector.swipeThreshold = 30;

    GameObject& tapEffect = scene.CreateObject("TapEffect", &object);
    tapEffect.AddComponent<platform::ParticleSystem>();
    tapEffect.AddComponent<TapEffect>().time = 0.5f;
    controller.tapEffectObject = &tapEffect;
}
