#pragma once

#include "host/scene/AssetManifest.h"
#include "host/scene/ScenePainter.h"
#include "platform/engine.h"
#include "platform/geometry.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform {
class SkeletonAnimation;
class SpriteRenderer;
class UIElement;
class UIImage;
} // namespace platform

// Draws the engine's scenes as the game sees them, from the episode's pictures: the scene's
// background and the world through the main camera's viewport (bars around it), sprites and
// the objects the player taps, characters with their clips, then every canvas's UI (pictures,
// else the window's skin: panels, buttons with hover and press states, sliders), the GUI pass's
// overlays (fades) and the tap effect, all under the brightness of the camera's grading. A name
// without a picture shows as a box in a colour of its name; code names show only with the
// debug labels on.
class SceneDrawer {
public:
    // Draws with the painter (which must outlive the drawer), whose picture must have the
    // engine's screen size.
    explicit SceneDrawer(ScenePainter& painter, AssetManifest assets = {});

    // Draws the engine's current frame over the whole output (not presented).
    void Draw(platform::Engine& engine);

    void SetDebugLabels(bool on) { debugLabels_ = on; }
    bool debugLabels() const { return debugLabels_; }

    // The picture's gain for a colour-grading exposure in stops: 1 at the exposure of the
    // default brightness, doubling with every stop above it.
    static float GainOf(float postExposure);

private:
    PixelRect ToPixels(platform::Rect rect) const;
    platform::Color Graded(platform::Color colour) const;
    void Fill(platform::Rect rect, platform::Color colour);
    void Outline(platform::Rect rect, platform::Color colour);
    void Label(std::string_view text, platform::Rect rect, float pixelSize,
               platform::Color colour = {1, 1, 1, 0.9f});
    void DebugLabel(std::string_view name, platform::Rect rect);
    // Draws a picture file over a screen box, tinted, mirrored when `mirrored`; false when the
    // file cannot be drawn.
    bool Picture(const std::filesystem::path& file, platform::Rect box, platform::Color tint,
                 bool mirrored = false);
    // The file a picture shows now: its file, or the frame its clip has reached.
    std::filesystem::path FrameOf(const AssetManifest::Picture& picture,
                                  const std::string& clip) const;
    // The frame of the clip of the object's state, as far as the state has played; else the
    // frame of `otherwise`.
    std::filesystem::path FrameOfState(const AssetManifest::Picture& picture,
                                       const platform::GameObject& object,
                                       const std::string& otherwise) const;

    void DrawWorld(platform::Engine& engine);
    // Draws the scene's background picture; false when it has none.
    bool DrawBackground(platform::Engine& engine, const platform::Camera& camera);
    void DrawTappedObjects(platform::Engine& engine, const platform::Camera& camera);
    void DrawSprite(const platform::Camera& camera, const platform::SpriteRenderer& sprite);
    void DrawFigures(platform::Engine& engine, const platform::Camera& camera);
    // `hanging`: the room has the rope she hangs from, which her rope slot then draws.
    void DrawSlots(const platform::Camera& camera, const platform::SkeletonAnimation& skeleton,
                   platform::Vec3 feet, float facing, bool hanging);
    void DrawParticles(platform::Engine& engine, const platform::Camera& camera);
    void DrawCanvases(platform::Engine& engine);
    void DrawElement(const platform::UIElement& element, float scale);
    void DrawKeypadDisplay(const platform::GameObject& display, platform::Rect box);
    bool OnSkinButton(const platform::GameObject& label) const;
    void DrawImage(const platform::UIImage& image, platform::Rect box, float scale);
    void DrawSkin(const platform::UIImage& image, platform::Rect box);
    void DrawOverlays(platform::Engine& engine);
    void DrawContinueCue(platform::Engine& engine);
    void DrawChosenItem(platform::Engine& engine);
    void DrawTapEffect(platform::Engine& engine);

    ScenePainter& painter_;
    AssetManifest assets_;
    int screenHeight_ = 0;
    float gain_ = 1;
    bool debugLabels_ = false;
    // Frames drawn: the clock of clips and of the tap effect.
    long frame_ = 0;
    // Where each drawn character stood in the previous frame: it walks while that changes.
    std::map<const void*, platform::Vec3> lastFeet_;
    // The scene whose background is drawn and the camera position it is centred on.
    std::string backgroundScene_;
    platform::Vec3 backgroundCentre_;
    // The pointer as last drawn, and the frame of its last press.
    platform::Vec2 pointer_;
    bool pointerHeld_ = false;
    long pressFrame_ = -1000;
};
