/*
 * Builds the UI objects of the episode's screens from canvas, image, text and button parts. Button
 * is put together from the other element functions, Element for its image and Label for its
 * caption, and the objects made here all get the same layer.
 */
#include "content/episode1/scenes/UiLayout.h"

namespace {
constexpr int kUiLayer = 5;
} // namespace

platform::GameObject& AddUiCanvas(platform::Scene& scene, const char* name,
                                  platform::GameObject* parent) {
    platform::GameObject& canvas = scene.CreateObject(name, parent);
    canvas.layer = kUiLayer;
    canvas.AddComponent<platform::UICanvas>();
    canvas.AddComponent<platform::UIHitTester>();
    return canvas;
}

platform::GameObject& Element(platform::Scene& scene, const char* name,
                              platform::GameObject& parent, platform::Rect rect) {
    platform::GameObject& object = scene.CreateObject(name, &parent);
    object.layer = kUiLayer;
    object.AddComponent<platform::UIImage>().rect = rect;
    return object;
}

platform::UIText& Label(platform::Scene& scene, const char* name, platform::GameObject& parent,
                        platform::Rect rect, std::string text) {
    platform::GameObject& object = scene.CreateObject(name, &parent);
    object.layer = kUiLayer;
    auto& label = object.AddComponent<platform::UIText>();
    label.rect = rect;
    // Texts ignore hits, so a press on a button's caption reaches the button itself.
    label.raycastTarget = false;
    label.text = std::move(text);
    return label;
}

platform::GameObject& Button(platform::Scene& scene, const char* name, platform::GameObject& parent,
                             platform::Rect rect, std::function<void()> press, std::string label) {
    platform::GameObject& object = Element(scene, name, parent, rect);
    auto& button = object.AddComponent<platform::UIButton>();
    button.Listen(button.onClick, std::move(press));
    // The caption gets the button's own rect, as rects are measured from the screen corner and not
    // from the parent: a button at {1780, 40, 100, 100} has its text there too.
    Label(scene, "Text", object, rect, std::move(label));
    return object;
}
