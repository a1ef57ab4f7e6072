/*
 * Paints the running game frame by frame through a painter that works in whole pixels: first the
 * world as the camera sees it, then the UI and the effects over it. Pictures are looked up in the
 * asset manifest by name; where none is found, a coloured shape, the skin or nothing is drawn
 * instead. Rectangles stay in screen coordinates, with y going up, until ToPixels flips them. The
 * drawing steps share the screen height, colour gain, pointer and frame counter as members, so
 * they rely on being run in Draw's order.
 */
#include "host/scene/SceneDrawer.h"

#include "host/scene/AssetUse.h"
#include "host/scene/Palette.h"
#include "inventory/ItemSlot.h"
#include "inventory/UsingSlot.h"
#include "platform/physics2d.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "platform/skeleton.h"
#include "platform/ui.h"
#include "presentation/SubtitleSequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

using platform::Color;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

namespace {

// The exposure the default brightness (0.5) gives: the picture is drawn as designed there.
constexpr float kDesignedExposure = 1.5f;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

PixelColour ToPixel(Color colour) {
    return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
}

// The colour of a texture whose pixels are all alike (a fade's one pixel), else nothing.
std::optional<Color> UniformColour(const platform::Texture2D& texture) {
    const Color first = texture.GetPixel(0, 0);
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            const Color c = texture.GetPixel(x, y);
            if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a) {
                return std::nullopt;
            }
        }
    }
    return first;
}

Color Tinted(Color base, Color tint) {
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a};
}

Color Lighter(Color colour) {
    return {colour.r + (1 - colour.r) * 0.35f, colour.g + (1 - colour.g) * 0.35f,
            colour.b + (1 - colour.b) * 0.35f, colour.a};
}

// The screen rectangle covering a world box centred on a point.
Rect ScreenBox(const platform::Camera& camera, Vec3 centre, Vec2 size) {
    // Both corners are converted and then ordered, so the size is never negative and x and y are
    // the low edges, which the cover test in DrawBackground counts on.
    const Vec2 a = camera.WorldToScreenPoint(centre - Vec3(size.x / 2, size.y / 2));
    const Vec2 b = camera.WorldToScreenPoint(centre + Vec3(size.x / 2, size.y / 2));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

constexpr Color kSliderTrack{0.05f, 0.06f, 0.08f, 1};
constexpr Color kSliderFill{0.85f, 0.62f, 0.25f, 1};
constexpr Color kSliderKnob{0.93f, 0.93f, 0.9f, 1};
constexpr Color kTapRing{1, 1, 1, 0.8f};
constexpr std::string_view kKeypadDisplay = "LED";
constexpr std::string_view kSubtitleBox = "SubtitleContainer";
// Counted in drawn frames, not seconds, so the ring's duration follows the frame rate: 0.3 seconds
// at 60 frames a second.
constexpr long kTapEffectFrames = 18;
// A character moving less than this between frames stands.
constexpr float kStillDistance = 0.001f;

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// An image still holding the default colour counts as one the game gave no colour, so DrawSkin may
// put a panel or button there. Setting that same colour on purpose cannot be told apart.
bool IsDefaultWhite(Color colour) {
    return colour == Color{};
}

// The rope she hangs from runs from her waist up past the top of the room, while the room has
// the rope to cut.
constexpr float kRopeLength = 8;
constexpr std::string_view kRopeSlot = "Rope";
constexpr std::string_view kHangingRope = "RopeCollider";

// Where a skeleton's slot shows on a figure, by the part its name names: a hand in front, a
// backpack behind with its bands across the chest, anything else (a rope) at the waist.
Vec3 SlotPlace(std::string_view slot, float facing) {
    // "BackPackBand" also starts with "BackPack", so it has to be tested first or the bands would
    // land on the back. Offsets are in world units from the feet, and facing, 1 or -1, swaps the
    // sides of hand and bag.
    if (slot.find("Hand") != std::string_view::npos) {
        return {facing * 0.32f, 0.75f};
    }
    if (slot.starts_with("BackPackBand")) {
        return {0, 0.9f};
    }
    if (slot.starts_with("BackPack")) {
        return {-facing * 0.33f, 0.8f};
    }
    if (slot == kRopeSlot) {
        // The place is the centre of the box, so half the length is added: 0.45 + 4 = 4.45, and
        // the rope spans from 0.45 to 8.45.
        return {0, 0.45f + kRopeLength / 2};
    }
    return {0, 0.45f};
}

// The world size of the box that SlotPlace centres. Both must test the names in the same order, or
// a slot would get one part's place and another's size.
Vec2 SlotSize(std::string_view slot) {
    if (slot.find("Hand") != std::string_view::npos) {
        return {0.16f, 0.16f};
    }
    if (slot.starts_with("BackPackBand")) {
        return {0.45f, 0.05f};
    }
    if (slot.starts_with("BackPack")) {
        return {0.22f, 0.45f};
    }
    if (slot == kRopeSlot) {
        return {0.08f, kRopeLength};
    }
    return {0.55f, 0.1f};
}

// What a keypad key shows: its digit ("Button (7)"), or the delete sign.
std::string KeyFace(std::string_view name) {
    constexpr std::string_view kKey = "Button (";
    if (name == "Button DEL") {
        return "\u2190";
    }
    if (name.starts_with(kKey) && name.ends_with(")")) {
        // The prefix has 8 characters, so "Button (7)" with its 10 gives substr(8, 1), the 7. A
        // name that passes both tests has at least 9, so the count cannot drop below zero.
        return std::string(name.substr(kKey.size(), name.size() - kKey.size() - 1));
    }
    return "";
}

// The scenes give a keypad's display no place: it shows above the keys, across their width.
Rect KeypadDisplayRect(const platform::GameObject& display, Rect given) {
    if (given.width > 0 && given.height > 0) {
        return given;
    }
    const platform::Transform* keypad = display.transform().parent();
    std::vector<platform::UIButton*> keys;
    if (keypad != nullptr) {
        keypad->gameObject().GetComponentsInChildren(keys);
    }
    bool any = false;
    float left = 0, right = 0, top = 0;
    for (const platform::UIButton* key : keys) {
        const auto* element = key->gameObject().GetComponent<platform::UIElement>();
        if (element == nullptr) {
            continue;
        }
        const Rect r = element->screenRect();
        left = any ? std::min(left, r.x) : r.x;
        right = any ? std::max(right, r.x + r.width) : r.x + r.width;
        top = any ? std::max(top, r.y + r.height) : r.y + r.height;
        any = true;
    }
    // Keys from x 100 to 400 with their top edge at 500 give a display at x 100, y 524, 300 wide
    // and 96 high. Without keys the given rectangle goes back unchanged.
    return any ? Rect{left, top + 24, right - left, 96} : given;
}

} // namespace

SceneDrawer::SceneDrawer(ScenePainter& painter, AssetManifest assets)
    : painter_(painter), assets_(std::move(assets)) {}

float SceneDrawer::GainOf(float postExposure) {
    return std::exp2(postExposure - kDesignedExposure);
}

// The screen height and gain are set first because ToPixels and Graded need them. DrawCanvases
// must run before the chosen item and the tap ring, as it refreshes the pointer they are placed
// by. Later calls cover earlier ones, so a fade from DrawOverlays hides the UI but not the tap
// ring.
void SceneDrawer::Draw(platform::Engine& engine) {
    screenHeight_ = engine.input().screenHeight();
    const platform::Camera* camera = platform::Camera::main();
    const auto* stack = camera != nullptr
                            ? camera->gameObject().GetComponent<platform::PostProcessStack>()
                            : nullptr;
    const auto grading = stack != nullptr ? stack->AppliedColorGrading() : std::nullopt;
    gain_ = grading ? GainOf(grading->postExposure) : 1;

    // The world's picture fills the camera's view; only bars around it need clearing.
    const bool fullView =
        camera != nullptr && camera->pixelRect().x <= 0 && camera->pixelRect().y <= 0 &&
        camera->pixelRect().width >= static_cast<float>(engine.input().screenWidth()) &&
        camera->pixelRect().height >= static_cast<float>(screenHeight_);
    if (!fullView) {
        painter_.Clear({0, 0, 0, 255});
    }
    DrawWorld(engine);
    DrawCanvases(engine);
    DrawContinueCue(engine);
    DrawChosenItem(engine);
    DrawOverlays(engine);
    DrawTapEffect(engine);
    painter_.EndFrame();
    // Advances only after all drawing, so clip frames, the cue's pulse and the ring's age use the
    // same number throughout a frame.
    ++frame_;
}

// Rounds the edges rather than the size, so that rectangles sharing an edge meet without a gap. On
// a screen 100 high, y 10 and height 20 become top 70 and bottom 90; x 0.4 and width 10.2 become
// left 0 and right 11.
PixelRect SceneDrawer::ToPixels(Rect rect) const {
    const auto left = static_cast<int>(std::lround(rect.x));
    const auto right = static_cast<int>(std::lround(rect.x + rect.width));
    const auto top =
        static_cast<int>(std::lround(static_cast<float>(screenHeight_) - rect.y - rect.height));
    const auto bottom = static_cast<int>(std::lround(static_cast<float>(screenHeight_) - rect.y));
    return {left, top, right - left, bottom - top};
}

Color SceneDrawer::Graded(Color colour) const {
    return {colour.r * gain_, colour.g * gain_, colour.b * gain_, colour.a};
}

void SceneDrawer::Fill(Rect rect, Color colour) {
    painter_.Fill(ToPixels(rect), ToPixel(Graded(colour)));
}

void SceneDrawer::Outline(Rect rect, Color colour) {
    painter_.Outline(ToPixels(rect), ToPixel(Graded(colour)));
}

void SceneDrawer::Label(std::string_view text, Rect rect, float pixelSize, Color colour) {
    painter_.Text(text, ToPixels(rect), static_cast<int>(std::lround(pixelSize)),
                  ToPixel(Graded(colour)), true);
}

void SceneDrawer::DebugLabel(std::string_view name, Rect rect) {
    if (debugLabels_ && !name.empty()) {
        Outline(rect, {1, 0.9f, 0.2f, 0.9f});
        Label(name, rect, std::clamp(rect.height * 0.2f, 10.0f, 16.0f));
    }
}

bool SceneDrawer::Picture(const std::filesystem::path& file, Rect box, Color tint, bool mirrored) {
    return painter_.Picture(file, ToPixels(box), ToPixel(Graded(tint)), mirrored);
}

// Plays a clip by the drawer's own frame counter, for pictures that follow no state. If the clip
// is missing or empty, the still file is used, or the first frame of the first clip when there is
// no such file.
std::filesystem::path SceneDrawer::FrameOf(const AssetManifest::Picture& picture,
                                           const std::string& clip) const {
    const auto it = picture.clips.find(clip);
    if (it == picture.clips.end() || it->second.empty()) {
        return picture.clips.empty() || !picture.file.empty() ? picture.file
                                                              : picture.clips.begin()->second[0];
    }
    // Counts 60 drawn frames as a second: at 12 pictures a second each stays for 5 frames, so
    // frame 23 gives 23 / 5 = 4, which wraps to picture 0 in a clip of four. The minimum of 1
    // prevents a division by zero at rates above 120.
    const long framesEach = std::max(1L, std::lround(60 / picture.framesPerSecond));
    return it->second[static_cast<std::size_t>(frame_ / framesEach) % it->second.size()];
}

// Picks the frame by the state's own progress, so the picture keeps step with the game's animator
// or door instead of the frame counter. If the picture has no frames for the state, FrameOf plays
// the clip named by otherwise.
std::filesystem::path SceneDrawer::FrameOfState(const AssetManifest::Picture& picture,
                                                const platform::GameObject& object,
                                                const std::string& otherwise) const {
    const ShownState state = StateOf(object);
    const auto it = picture.clips.find(state.clip);
    if (state.clip.empty() || it == picture.clips.end() || it->second.empty()) {
        return FrameOf(picture, otherwise);
    }
    // A looping state keeps only the fraction: 2.5 lengths into a clip of four gives 0.5 * 4,
    // picture 2. One that does not loop is held at 1, which gives index 4, and the min below
    // brings that back to picture 3.
    const float played = state.loops ? state.played - std::floor(state.played)
                                     : std::clamp(state.played, 0.0f, 1.0f);
    const auto count = it->second.size();
    const auto index = static_cast<std::size_t>(played * static_cast<float>(count));
    return it->second[std::min(index, count - 1)];
}

// Draws from back to front within the camera's view, so the order of the calls decides what covers
// what. The clip is lifted at the end because the UI may use the whole screen; without a main
// camera the method leaves before setting it.
void SceneDrawer::DrawWorld(platform::Engine& engine) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const Rect view = camera->pixelRect();
    painter_.Clip(ToPixels(view));
    if (!DrawBackground(engine, *camera)) {
        Fill(view, camera->backgroundColor);
    }
    DrawTappedObjects(engine, *camera);
    auto sprites = engine.scenes().FindObjectsOfType<platform::SpriteRenderer>();
    std::stable_sort(sprites.begin(), sprites.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const platform::SpriteRenderer* sprite : sprites) {
        if (sprite->enabled) {
            DrawSprite(*camera, *sprite);
        }
    }
    DrawParticles(engine, *camera);
    DrawFigures(engine, *camera);
    painter_.Clip(std::nullopt);
}

// A scene's background is a picture in the world, centred where the camera stood when the scene
// was first drawn, so it stays put while the camera drifts with the character.
bool SceneDrawer::DrawBackground(platform::Engine& engine, const platform::Camera& camera) {
    const platform::Scene* scene = engine.scenes().activeScene();
    if (scene == nullptr) {
        return false;
    }
    // The centre is taken again only when the name changes: reloading the same scene keeps the old
    // centre, while coming back after another scene was drawn takes a new one.
    if (scene->name() != backgroundScene_) {
        backgroundScene_ = scene->name();
        backgroundCentre_ = camera.transform().position();
    }
    const AssetManifest::Picture* picture = assets_.FindPicture(BackgroundArtName(scene->name()));
    if (picture == nullptr) {
        return false;
    }
    const Vec3 centre{backgroundCentre_.x, backgroundCentre_.y, 0};
    const Rect box = ScreenBox(camera, centre, picture->size);
    const Rect view = camera.pixelRect();
    // Behind a background that leaves part of the view open, the camera's colour shows.
    const bool covers = box.x <= view.x && box.y <= view.y &&
                        box.x + box.width >= view.x + view.width &&
                        box.y + box.height >= view.y + view.height;
    if (!covers) {
        Fill(view, camera.backgroundColor);
    }
    Picture(picture->file, box, {1, 1, 1, 1});
    return true;
}

void SceneDrawer::DrawTappedObjects(platform::Engine& engine, const platform::Camera& camera) {
    for (const auto* collider : engine.scenes().FindObjectsOfType<platform::Collider2D>()) {
        const platform::GameObject& object = collider->gameObject();
        if (!collider->enabled || !DrawnByCollider(object)) {
            continue;
        }
        const Rect bounds = collider->Bounds();
        const Vec3 centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        const Rect box = ScreenBox(camera, centre, {bounds.width, bounds.height});
        if (const AssetManifest::Picture* picture = assets_.FindPicture(object.name)) {
            Picture(FrameOfState(*picture, object, ""), box, {1, 1, 1, 1});
        }
        DebugLabel(object.name, box);
    }
}

// With a picture, the sprite's size and scale multiply the picture's own world size. Without one,
// a box in the name's colour is centred on the position. Mirroring is passed on as a flag, so the
// scale enters the size by its absolute value.
void SceneDrawer::DrawSprite(const platform::Camera& camera,
                             const platform::SpriteRenderer& sprite) {
    const Vec3 scale = sprite.transform().lossyScale();
    const Vec3 position = sprite.transform().position();
    const Vec2 boxSize{sprite.size.x * std::abs(scale.x), sprite.size.y * std::abs(scale.y)};
    const std::string_view name = SpriteArtName(sprite);
    if (const AssetManifest::Picture* picture = assets_.FindPicture(name)) {
        const Vec2 size{boxSize.x * picture->size.x, boxSize.y * picture->size.y};
        // ScreenBox wants a centre, so the pivot becomes an offset: pivot (0.5, 0) with height 2
        // moves the centre up by 1, and the picture's bottom edge rests on the position.
        const Vec3 at =
            position + Vec3((0.5f - picture->pivot.x) * size.x, (0.5f - picture->pivot.y) * size.y);
        // A character walks while it moves; the game turns it by mirroring its x scale.
        auto& last = lastFeet_[&sprite];
        // Only chooses the fallback clip, for when the picture has no frames for the object's
        // state. The stored position must be compared before it is overwritten below, or the
        // sprite would always seem to stand.
        const bool walking =
            std::abs(position.x - last.x) + std::abs(position.y - last.y) > kStillDistance;
        last = position;
        if (size.x > 0 && size.y > 0) {
            Picture(FrameOfState(*picture, sprite.gameObject(), walking ? "walk" : "idle"),
                    ScreenBox(camera, at, size), sprite.color, scale.x < 0);
        }
        DebugLabel(name, ScreenBox(camera, at, size));
        return;
    }
    const Rect box = ScreenBox(camera, position, boxSize);
    const Color colour = Tinted(ColourOfName(name), sprite.color);
    Fill(box, colour);
    Outline(box, Lighter(colour));
    DebugLabel(name, box);
}

// Adds what a character carries. The body's picture comes from DrawSprite, since Body is a sprite
// like others, so this has to run after the sprites or the picture would cover the slots. An agent
// whose body has no picture gets a plain trunk and head.
void SceneDrawer::DrawFigures(platform::Engine& engine, const platform::Camera& camera) {
    for (const platform::GameObject* agent : engine.scenes().FindGameObjectsWithTag("NavAgent")) {
        Vec3 feet = agent->transform().position();
        const Vec3 scale = agent->transform().lossyScale();
        // The game turns a character by mirroring its x scale; positive faces right.
        const float facing = scale.x < 0 ? -1.0f : 1.0f;
        const auto* body = agent->transform().Find("Body");
        const auto* sprite =
            body != nullptr ? body->gameObject().GetComponent<platform::SpriteRenderer>() : nullptr;
        const AssetManifest::Picture* figure =
            sprite != nullptr ? assets_.FindPicture(SpriteArtName(*sprite)) : nullptr;
        // A body at y 1 whose picture has pivot 0.5 and height 2, at sprite size and scale 1, puts
        // the feet at 1 - 0.5 * 2 = 0, the level SlotPlace measures from.
        if (figure != nullptr) {
            // What she holds and wears sits on the picture, whose feet are below its pivot.
            feet.y = sprite->transform().position().y -
                     figure->pivot.y * figure->size.y * sprite->size.y *
                         std::abs(sprite->transform().lossyScale().y);
        } else {
            const Rect trunk = ScreenBox(camera, feet + Vec3(0, 0.55f), {0.45f, 1.1f});
            const Rect head = ScreenBox(camera, feet + Vec3(0, 1.35f), {0.45f, 0.45f});
            const Color skin{0.93f, 0.8f, 0.66f, 1};
            const Color coat{0.2f, 0.3f, 0.55f, 1};
            Fill(trunk, coat);
            Fill(head, skin);
            Outline(trunk, Lighter(coat));
        }
        if (const auto* skeleton = agent->GetComponent<platform::SkeletonAnimation>()) {
            DrawSlots(camera, *skeleton, feet, facing,
                      engine.scenes().Find(kHangingRope) != nullptr);
        }
        DebugLabel(agent->name, ScreenBox(camera, feet + Vec3(0, -0.2f), {2, 0.3f}));
    }
}

// Each shown slot's picture at the part the slot's name names: what the hand holds, the bag
// on her back, the rope she hangs from.
void SceneDrawer::DrawSlots(const platform::Camera& camera,
                            const platform::SkeletonAnimation& skeleton, Vec3 feet, float facing,
                            bool hanging) {
    for (const platform::SkeletonSlot& slot : skeleton.slots()) {
        if (slot.color.a <= 0 || slot.attachment.empty() || (slot.name == kRopeSlot && !hanging)) {
            continue;
        }
        const Rect part =
            ScreenBox(camera, feet + SlotPlace(slot.name, facing), SlotSize(slot.name));
        const AssetManifest::Picture* picture = assets_.FindPicture(slot.attachment);
        if (picture != nullptr) {
            Picture(picture->file, part, slot.color, facing < 0);
        } else {
            const Color colour = Tinted(ColourOfName(slot.attachment), slot.color);
            Fill(part, colour);
        }
        DebugLabel(slot.attachment, part);
    }
}

void SceneDrawer::DrawParticles(platform::Engine& engine, const platform::Camera& camera) {
    for (const auto* particles : engine.scenes().FindObjectsOfType<platform::ParticleSystem>()) {
        if (!particles->isPlaying()) {
            continue;
        }
        const Vec3 at = particles->transform().position();
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees in radians, which spread eight small squares over a circle of
            // radius 0.3; they stay in place relative to the system while it plays.
            const float angle = static_cast<float>(i) * 0.785398f;
            Fill(ScreenBox(camera, at + Vec3(std::cos(angle) * 0.3f, std::sin(angle) * 0.3f),
                           {0.08f, 0.08f}),
                 particles->startColor);
        }
    }
}

// Reads the pointer once, before any element is drawn, so hover and pressed looks agree across the
// frame. Canvases go from the lowest sorting order up, and the stable sort keeps equal ones in the
// order the engine lists them.
void SceneDrawer::DrawCanvases(platform::Engine& engine) {
    const platform::Input& input = engine.input();
    pointer_ = input.position();
    pointerHeld_ = input.GetButton();
    auto canvases = engine.scenes().FindObjectsOfType<platform::UICanvas>();
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const platform::UICanvas* canvas : canvases) {
        const float scale = canvas->scaleFactor();
        for (const platform::UIElement* element : canvas->Elements()) {
            if (element->visible() && !element->destroyed()) {
                DrawElement(*element, scale);
            }
        }
    }
}

// Text and images are the kinds drawn here; other elements leave nothing by themselves. A slider
// therefore shows only through an image on the same object, in DrawImage.
void SceneDrawer::DrawElement(const platform::UIElement& element, float scale) {
    const Rect box = element.screenRect();
    if (const auto* text = dynamic_cast<const platform::UIText*>(&element)) {
        Rect shownAt = box;
        if (element.gameObject().name == kKeypadDisplay) {
            shownAt = KeypadDisplayRect(element.gameObject(), box);
            DrawKeypadDisplay(element.gameObject(), shownAt);
        }
        // Text takes 30% of its box's height, at most 36 times the canvas scale and at least 10. A
        // box 96 high at scale 1 gives 28.8, drawn as 29; at scale 0.25 the cap of 9 is raised to
        // 10.
        const float size = std::max(10.0f, std::min(shownAt.height * 0.3f, 36 * scale));
        const Color graded = Graded(
            OnSkinButton(element.gameObject())
                ? Color{skin::kButtonInk.r, skin::kButtonInk.g, skin::kButtonInk.b, text->color.a}
                : text->color);
        painter_.Text(text->text, ToPixels(shownAt), static_cast<int>(std::lround(size)),
                      ToPixel(graded), shownAt.width != box.width);
        return;
    }
    if (const auto* image = dynamic_cast<const platform::UIImage*>(&element)) {
        DrawImage(*image, box, scale);
    }
}

// A keypad's display: a dark screen behind the digits typed, red while the keypad shows its
// error, green once it opens.
void SceneDrawer::DrawKeypadDisplay(const platform::GameObject& display, Rect box) {
    const platform::Transform* keypad = display.transform().parent();
    auto shown = [keypad](const char* name) {
        const platform::Transform* lamp = keypad != nullptr ? keypad->Find(name) : nullptr;
        return lamp != nullptr && lamp->gameObject().activeInHierarchy();
    };
    const Color screen = shown("ERR")    ? skin::kDisplayWrong
                         : shown("OPEN") ? skin::kDisplayRight
                                         : skin::kDisplay;
    Fill(box, screen);
    Outline(box, skin::kPanelRim);
}

// A label on a button the skin draws is written in the skin's ink, readable on its card
// whatever colour the game gave it.
bool SceneDrawer::OnSkinButton(const platform::GameObject& label) const {
    // Only the direct parent is looked at. A label nested deeper, or one on a button with a colour
    // set or a picture under its own name, keeps the colour the game gave it.
    const platform::Transform* parent = label.transform().parent();
    if (parent == nullptr || parent->gameObject().GetComponent<platform::UIButton>() == nullptr) {
        return false;
    }
    const auto* image = parent->gameObject().GetComponent<platform::UIImage>();
    return image != nullptr && IsDefaultWhite(image->color) &&
           assets_.FindPicture(UiArtName(*image)) == nullptr;
}

void SceneDrawer::DrawImage(const platform::UIImage& image, Rect box, float scale) {
    const platform::GameObject& object = image.gameObject();
    const std::string_view name = UiArtName(image);
    const auto* button = object.GetComponent<platform::UIButton>();
    // A picture for the name in this scene ("Background@E1_Menu") stands in for whatever the game
    // filled there; only its transparency stays.
    const platform::Scene& scene = object.scene();
    const AssetManifest::Picture* local =
        assets_.FindPicture(std::string(name) + "@" + scene.name());
    const AssetManifest::Picture* picture = local != nullptr ? local : assets_.FindPicture(name);
    if (picture != nullptr) {
        Color tint = local != nullptr ? Color{1, 1, 1, image.color.a} : image.color;
        if (button != nullptr && button->interactable && box.Contains(pointer_)) {
            tint = Times(tint, pointerHeld_ ? Color{0.7f, 0.7f, 0.7f, 1} : Color{1, 1, 1, 1});
            // Drawn before the picture, which covers its middle, so the glow remains as a rim 3
            // wide: a button of 100 by 40 gets one of 106 by 46. Pressing dims the glow and
            // darkens the picture to 70%.
            Fill({box.x - 3, box.y - 3, box.width + 6, box.height + 6},
                 pointerHeld_ ? Color{1, 1, 1, 0.1f} : Color{1, 1, 1, 0.22f});
        }
        Picture(FrameOf(*picture, ""), box, tint);
    } else {
        DrawSkin(image, box);
    }
    if (const auto* slider = object.GetComponent<platform::UISlider>()) {
        const float span = slider->maxValue - slider->minValue;
        // The value's place between the two ends, or 0 when they are equal and the division would
        // fail. At 0.25 on a range of 0 to 1, a track 200 wide is filled for 50, where the knob is
        // centred too.
        const float t = span != 0 ? (slider->value() - slider->minValue) / span : 0;
        const Rect track{box.x, box.y + box.height * 0.35f, box.width, box.height * 0.3f};
        Fill(track, kSliderTrack);
        Fill({track.x, track.y, track.width * t, track.height}, kSliderFill);
        Fill({box.x + box.width * t - box.height * 0.3f, box.y, box.height * 0.6f, box.height},
             kSliderKnob);
        // A range no wider than 1 is shown as a percentage, so 0.25 reads 25%; on a range of 0 to
        // 10, a value of 7 reads 7. The text stands outside the box, to its right.
        Label(std::to_string(std::lround(slider->value() * (span > 1 ? 1 : 100))) +
                  (span > 1 ? "" : "%"),
              {box.x + box.width + 10, box.y, 90, box.height}, std::max(14.0f, 20 * scale));
    }
    DebugLabel(name, box);
}

// What the window draws for a UI image without a picture: the colour the game gave it (fades,
// backdrops), or else a panel, or a button that answers the pointer.
void SceneDrawer::DrawSkin(const platform::UIImage& image, Rect box) {
    // A colour the game set wins over the skin, even a fully transparent one: that draws nothing
    // and still returns, so an image faded out does not turn into a panel.
    if (!IsDefaultWhite(image.color)) {
        if (image.color.a > 0) {
            Fill(box, image.color);
        }
        return;
    }
    const auto* button = image.gameObject().GetComponent<platform::UIButton>();
    if (button == nullptr) {
        Fill(box, skin::kPanel);
        Outline(box, skin::kPanelRim);
        return;
    }
    // The pressed look needs only a held pointer over the box, wherever the press began. A button
    // that is not interactable keeps its plain card.
    const bool over = button->interactable && box.Contains(pointer_);
    Fill(box, over ? (pointerHeld_ ? skin::kButtonPressed : skin::kButtonHover) : skin::kButton);
    Outline(box, skin::kPanelRim);
    if (const std::string face = KeyFace(image.gameObject().name); !face.empty()) {
        Label(face, box, box.height * 0.5f, skin::kButtonInk);
    }
}

void SceneDrawer::DrawOverlays(platform::Engine& engine) {
    // Draws keep the pass's order, so later ones lie on top. Fill grades its colour itself,
    // whereas a texture goes to the painter together with the gain.
    for (const platform::GuiPass::TextureDraw& draw : engine.gui().draws()) {
        const platform::Texture2D& source = *draw.texture;
        // A fade is one colour over the screen: a blended fill draws it without a texture.
        if (const auto colour = UniformColour(source)) {
            if (colour->a > 0) {
                Fill(draw.screen, *colour);
            }
            continue;
        }
        painter_.Texture(draw.texture, ToPixels(draw.screen), gain_);
    }
}

// While a line can be skipped by a tap, an arrow pulses in the subtitle box's lower corner, on
// the side away from the speaker's portrait.
void SceneDrawer::DrawContinueCue(platform::Engine& engine) {
    if (!SubtitleSequencer::canBeSkipped) {
        return;
    }
    const platform::GameObject* box = engine.scenes().Find(kSubtitleBox);
    const auto* element = box != nullptr ? box->GetComponent<platform::UIElement>() : nullptr;
    if (element == nullptr || !element->visible()) {
        return;
    }
    const Rect r = element->screenRect();
    const auto* persian = box->transform().Find("SpeakerIcon");
    const bool rightToLeft = persian != nullptr &&
                             persian->gameObject().GetComponent<platform::UIElement>() != nullptr &&
                             persian->gameObject().GetComponent<platform::UIElement>()->visible();
    // Swings between 0 and 1 about once in 42 frames (2 pi / 0.15), taking the arrow's alpha from
    // 0.35 to 0.95 and back.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(frame_) * 0.15f);
    const float size = r.height * 0.16f;
    // Keeps 1.5 times the arrow's size free on either side. In a box 200 high the size is 32: the
    // arrow starts 48 from the left edge, or starts 80 and ends 48 from the right edge.
    const float x = rightToLeft ? r.x + size * 1.5f : r.x + r.width - size * 2.5f;
    const float y = r.y + size * 0.8f;
    // At size 32, row 0 is 1 wide and row 31 is 32 wide; y grows upwards, so the narrow row is the
    // lowest. With a size below 1 no row runs, so the division never meets a zero size.
    for (int row = 0; row < static_cast<int>(size); ++row) {
        // A downward triangle, one line of pixels a row from its tip up.
        const float half = size * (static_cast<float>(row) / size) / 2 + 0.5f;
        Fill({x + size / 2 - half, y + static_cast<float>(row), half * 2, 1},
             {1, 1, 1, 0.35f + 0.6f * pulse});
    }
}

// The item chosen for use follows the pointer, a little above and to its right.
void SceneDrawer::DrawChosenItem(platform::Engine& engine) {
    const auto slots = engine.scenes().FindObjectsOfType<UsingSlot>();
    if (slots.empty()) {
        return;
    }
    // Only the first slot found is used, and nothing follows the pointer while it rests on that
    // slot's own box.
    const auto* slot = slots.front()->gameObject().GetComponent<ItemSlot>();
    const auto* element = slots.front()->gameObject().GetComponent<platform::UIElement>();
    if (slot == nullptr || !slot->item || element == nullptr || !element->visible() ||
        element->screenRect().Contains(pointer_)) {
        return;
    }
    if (const AssetManifest::Picture* picture = assets_.FindPicture(slot->item->image)) {
        Picture(picture->file, {pointer_.x + 18, pointer_.y + 18, 72, 72}, {1, 1, 1, 0.9f});
    }
}

// A ring that widens and fades where the pointer went down.
void SceneDrawer::DrawTapEffect(platform::Engine& engine) {
    if (engine.input().GetButtonDown()) {
        pressFrame_ = frame_;
    }
    const long age = frame_ - pressFrame_;
    if (age < 0 || age >= kTapEffectFrames) {
        return;
    }
    // At age 9 of 18 this is 0.5, giving a radius of 32 and an alpha of 0.4. The last frame, age
    // 17, is nearly transparent, so the ring does not vanish abruptly.
    const float t = static_cast<float>(age) / kTapEffectFrames;
    const float radius = 12 + 40 * t;
    const Color ring{kTapRing.r, kTapRing.g, kTapRing.b, kTapRing.a * (1 - t)};
    // The ring is a square of four strips, each 4 thick: bottom, top, left, right. Taking 4 off
    // the top and right positions keeps those strips inside the square.
    for (int side = 0; side < 4; ++side) {
        const float w = side < 2 ? radius * 2 : 4;
        const float h = side < 2 ? 4 : radius * 2;
        const float x = side == 2   ? pointer_.x - radius
                        : side == 3 ? pointer_.x + radius - 4
                                    : pointer_.x - radius;
        const float y = side == 0   ? pointer_.y - radius
                        : side == 1 ? pointer_.y + radius - 4
                                    : pointer_.y - radius;
        Fill({x, y, w, h}, ring);
    }
}
