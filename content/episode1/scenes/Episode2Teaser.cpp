/*
 * Builds the teaser scene: a camera with a fade and a Teaser_Manager, the message in two
 * languages, and a button that calls the manager's OnTap. Both messages fill the same rectangle,
 * and the manager gets a pointer to each.
 */
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/UiLayout.h"
#include "core/Teaser_Manager.h"
#include "platform/text.h"
#include "presentation/CameraFade.h"

void BuildEpisode2Teaser(platform::Scene& scene) {
    platform::GameObject& camera = AddMainCamera(scene);
    camera.AddComponent<CameraFade>();
    auto& teaser = camera.AddComponent<Teaser_Manager>();

    platform::GameObject& canvas = AddUiCanvas(scene);
    teaser.teaser_EN =
        &Label(scene, "Teaser_EN", canvas, {260, 400, 1400, 400}, "Episode 2 — coming soon")
             .gameObject();
    teaser.teaser_FA = &Label(scene, "Teaser_FA", canvas, {260, 400, 1400, 400},
                              platform::ShapeRtl("قسمت ۲ — به زودی"))
                            .gameObject();
    // The lambda refers to the component on the camera, not to a local, so it outlasts this
    // function.
    Button(
        scene, "ContinueButton", canvas, {810, 120, 300, 120}, [&teaser] { teaser.OnTap(); }, "›");
}
