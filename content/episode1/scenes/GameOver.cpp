/*
 * Builds the game-over scene: an opaque black background, a message and a load button. The label
 * is made without text; E1_GameOver gets a pointer to it together with both wordings.
 */
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/UiLayout.h"
#include "core/E1_GameOver.h"
#include "core/E1_GameOver_Load.h"
#include "platform/text.h"

void BuildGameOver(platform::Scene& scene) {
    AddMainCamera(scene);
    platform::GameObject& canvas = AddUiCanvas(scene);
    Element(scene, "Background", canvas, {0, 0, 1920, 1080})
        .GetComponent<platform::UIImage>()
        ->color = {0, 0, 0, 1};
    platform::UIText& message = Label(scene, "GameOverText", canvas, {460, 600, 1000, 200});
    auto& gameOver = message.gameObject().AddComponent<E1_GameOver>();
    gameOver.textObject = &message;
    gameOver.englishText = "Game Over";
    // Stored as written, without ShapeRtl.
    gameOver.persianText = "بازی تمام شد";

    platform::GameObject& control = scene.CreateObject("GameOverLoad");
    auto& load = control.AddComponent<E1_GameOver_Load>();
    // The press goes to the component on "GameOverLoad", which must live as long as the button.
    Button(
        scene, "LoadButton", canvas, {810, 300, 300, 120}, [&load] { load.OnTap(); }, "↻");
}
