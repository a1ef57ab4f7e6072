/*
 * Creates small single-component objects that scenes share: each function makes the object, adds
 * its component and returns a reference for further setup.
 */
#include "content/episode1/scenes/SceneFlowObjects.h"

#include "core/SceneLoader.h"
#include "presentation/HelperPositionMarker.h"

platform::GameObject& AddSceneLoader(platform::Scene& scene) {
    platform::GameObject& object = scene.CreateObject("SceneLoader");
    object.AddComponent<SceneLoader>();
    return object;
}

HelperPositionMarker& AddHelpFigureMarker(platform::Scene& scene, platform::Vec3 position,
                                          float scale, int layerOrder) {
    platform::GameObject& object = scene.CreateObject("HelperPosition");
    // The object is created without a parent, so its local position is also its world position.
    object.transform().localPosition = position;
    auto& marker = object.AddComponent<HelperPositionMarker>();
    marker.scale = scale;
    marker.layerOrder = layerOrder;
    return marker;
}
