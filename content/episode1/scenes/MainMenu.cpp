/*
 * Builds the main menu scene: camera, scene loader, background and title, then an empty container
 * that AddMenu fills. The "MenuManager" object carries the components that run the menu, and they
 * have to exist before AddMenu, which connects the buttons to the handler and the labels to
 * SetMenuItems.
 */
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/Menus.h"
#include "content/episode1/scenes/SceneFlowObjects.h"
#include "content/episode1/scenes/UiLayout.h"
#include "presentation/CameraFade.h"
#include "presentation/MenuEventHandler.h"
#include "presentation/SetMenuItems.h"
#include "presentation/ShowMenus.h"

void BuildMainMenu(platform::Scene& scene) {
    AddMainCamera(scene);
    AddSceneLoader(scene);
    platform::GameObject& canvas = AddUiCanvas(scene);
    Element(scene, "Background", canvas, {0, 0, 1920, 1080})
        .GetComponent<platform::UIImage>()
        ->sprite = "MenuBackground";
    Label(scene, "Title", canvas, {560, 860, 800, 140}, "Tarrowden");
    platform::GameObject& container = scene.CreateObject("MenuContainer", &canvas);

    // The menu's components share one object; ShowMenus comes first, so the menu is laid out in
    // the game's language from its first frame.
    platform::GameObject& manager = scene.CreateObject("MenuManager");
    auto& fade = manager.AddComponent<CameraFade>();
    auto& start = manager.AddComponent<ShowMenus>();
    auto& handler = manager.AddComponent<MenuEventHandler>();
    auto& items = manager.AddComponent<SetMenuItems>();
    start.fade = &fade;
    // AddMenu returns one Resume button for each language, and ShowMenus gets both, so it can
    // treat them alike whichever language is shown.
    for (platform::GameObject* resume : AddMenu(scene, container, handler, items)) {
        start.resumeButtons.emplace_back(resume);
    }
}
