/*
 * Draws a frame as named, coloured boxes: the camera's world first, then the UI canvases, then the
 * GUI pass's textures, each layer over the one before. Draw sets the screen height and colour gain
 * that the helpers below read, so they give right results only after it has done so. Positions
 * stay in screen points counted from the lower-left corner until ToPixels turns them over for SDL.
 * Solid shapes take the gain in UseColour, texts where their colour is prepared, and overlay
 * textures during their upload.
 */
#include "host/window/SceneDrawer.h"

#include "host/window/Palette.h"
#include "platform/postfx.h"
#include "platform/render.h"
#include "platform/skeleton.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::Color;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

namespace {

// The exposure the default brightness (0.5) gives: the picture is drawn as designed there.
constexpr float kDesignedExposure = 1.5f;
constexpr Color kLabelColour{1, 1, 1, 0.9f};

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

// Alpha comes from the tint alone, so fading a sprite fades its box whatever alpha the base colour
// has.
Color Tinted(Color base, Color tint) {
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a};
}

// Moves each channel 35% of the way to white, so an outline stands out even on black: 0.2 becomes
// 0.48, and 1 stays 1.
Color Lighter(Color colour) {
    return {colour.r + (1 - colour.r) * 0.35f, colour.g + (1 - colour.g) * 0.35f,
            colour.b + (1 - colour.b) * 0.35f, colour.a};
}

// The screen rectangle covering a world box centred on a point.
Rect ScreenBox(const platform::Camera& camera, Vec3 centre, Vec2 size) {
    const Vec2 a = camera.WorldToScreenPoint(centre - Vec3(size.x / 2, size.y / 2));
    const Vec2 b = camera.WorldToScreenPoint(centre + Vec3(size.x / 2, size.y / 2));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Returns a view into one of its arguments, so the sprite string must be one that lives on, not a
// temporary.
std::string_view NameOf(const platform::GameObject& object, const std::string& sprite) {
    return sprite.empty() ? std::string_view(object.name) : std::string_view(sprite);
}

// Where a skeleton's slot shows on a figure, by the part its name names: a hand in front, a
// backpack behind with its bands across the chest, anything else (a rope) at the waist.
Vec3 SlotPlace(std::string_view slot, float facing) {
    if (slot.find("Hand") != std::string_view::npos) {
        return {facing * 0.32f, 0.75f};
    }
    if (slot.starts_with("BackPackBand")) {
        return {0, 0.9f};
    }
    if (slot.starts_with("BackPack")) {
        return {-facing * 0.33f, 0.8f};
    }
    return {0, 0.45f};
}

// Tests the names in the same order as SlotPlace, and the two must stay in step, or a part gets
// one kind's size at another kind's place.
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
    return {0.55f, 0.1f};
}

// Tells a button that already carries its own text from one that needs its name written on it.
bool HasTextBelow(const platform::GameObject& object) {
    return object.GetComponentInChildren<platform::UIText>() != nullptr;
}

} // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : renderer_(renderer), text_(std::move(fontDir)) {}

float SceneDrawer::GainOf(float postExposure) {
    return std::exp2(postExposure - kDesignedExposure);
}

void SceneDrawer::Draw(platform::Engine& engine) {
    // Read afresh each frame, before any drawing, because ToPixels measures from this height.
    screenHeight_ = engine.input().screenHeight();
    const platform::Camera* camera = platform::Camera::main();
    const auto* stack = camera != nullptr
                            ? camera->gameObject().GetComponent<platform::PostProcessStack>()
                            : nullptr;
    const auto grading = stack != nullptr ? stack->AppliedColorGrading() : std::nullopt;
    // Without a camera, a post-process stack or an applied grading, colours are drawn unchanged.
    gain_ = grading ? GainOf(grading->postExposure) : 1;

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Black remains wherever the camera's rectangle does not reach, and behind the UI when there
    // is no camera.
    SDL_RenderClear(renderer_);
    DrawWorld(engine);
    DrawCanvases(engine);
    DrawOverlays(engine);
    // Comes after the last text of the frame, as world, canvases and labels all draw through
    // text_.
    text_.EndFrame();
}

// Rounds the edges, not the size, so boxes that touch in screen points also touch in pixels:
// widths of 10.4 from x 0 and from x 10.4 become 0 to 10 and 10 to 21, with no gap. Vertically, y
// 100 and height 50 on a screen 1080 high become rows 930 to 980.
SDL_Rect SceneDrawer::ToPixels(Rect rect) const {
    const auto left = static_cast<int>(std::lround(rect.x));
    const auto right = static_cast<int>(std::lround(rect.x + rect.width));
    const auto top =
        static_cast<int>(std::lround(static_cast<float>(screenHeight_) - rect.y - rect.height));
    const auto bottom = static_cast<int>(std::lround(static_cast<float>(screenHeight_) - rect.y));
    return {left, top, right - left, bottom - top};
}

// May return channels above 1; ToByte clamps them later. Alpha is left out of the gain.
Color SceneDrawer::Graded(Color colour) const {
    return {colour.r * gain_, colour.g * gain_, colour.b * gain_, colour.a};
}

void SceneDrawer::Fill(Rect rect, Color colour) {
    UseColour(colour);
    const SDL_Rect pixels = ToPixels(rect);
    SDL_RenderFillRect(renderer_, &pixels);
}

void SceneDrawer::Outline(Rect rect, Color colour) {
    UseColour(colour);
    const SDL_Rect pixels = ToPixels(rect);
    SDL_RenderDrawRect(renderer_, &pixels);
}

// Sets both the blend mode and the colour for the next shape, so nothing carries over from the
// last one. The test is made on the rounded byte: an alpha of 0.999 already rounds to 255 and is
// drawn unblended.
void SceneDrawer::UseColour(Color colour) {
    const Color graded = Graded(colour);
    // An opaque colour needs no blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer_,
                               ToByte(graded.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(graded.r), ToByte(graded.g), ToByte(graded.b),
                           ToByte(graded.a));
}

void SceneDrawer::Label(std::string_view text, Rect rect, float pixelSize) {
    const Color graded = Graded(kLabelColour);
    text_.Draw(renderer_, text, ToPixels(rect), static_cast<int>(std::lround(pixelSize)),
               {ToByte(graded.r), ToByte(graded.g), ToByte(graded.b), ToByte(graded.a)}, true);
}

void SceneDrawer::DrawWorld(platform::Engine& engine) {
    const platform::Camera* camera = platform::Camera::main();
    // Only the world is skipped; canvases and overlays are still drawn.
    if (camera == nullptr) {
        return;
    }
    const Rect view = camera->pixelRect();
    Fill(view, camera->backgroundColor);
    const SDL_Rect clip = ToPixels(view);
    // Holds sprites, figures and their labels inside the camera's rectangle. It has to be lifted
    // at the end of this method, or the canvases would be cut off as well.
    SDL_RenderSetClipRect(renderer_, &clip);
    auto sprites = engine.scenes().FindObjectsOfType<platform::SpriteRenderer>();
    // The stable sort keeps sprites of equal sortingOrder in the order the engine lists them, so
    // overlapping ones do not swap places between frames.
    std::stable_sort(sprites.begin(), sprites.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const platform::SpriteRenderer* sprite : sprites) {
        if (sprite->enabled) {
            DrawSprite(*camera, *sprite);
        }
    }
    // Particles and figures come after all sprites whatever their sortingOrder, and figures cover
    // particles.
    DrawParticles(engine, *camera);
    DrawFigures(engine, *camera);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneDrawer::DrawSprite(const platform::Camera& camera,
                             const platform::SpriteRenderer& sprite) {
    // A mirrored object has a negative scale, which must not shrink its box: a 2 by 3 sprite
    // scaled by -1 and 2 covers 2 by 6.
    const Vec3 scale = sprite.transform().lossyScale();
    const Rect box =
        ScreenBox(camera, sprite.transform().position(),
                  {sprite.size.x * std::abs(scale.x), sprite.size.y * std::abs(scale.y)});
    const std::string_view name = NameOf(sprite.gameObject(), sprite.sprite);
    const Color colour = Tinted(ColourOfName(name), sprite.color);
    Fill(box, colour);
    Outline(box, Lighter(colour));
    // Boxes under 16 pixels high or nearly transparent go unlabelled. Otherwise the text is a
    // fifth of the height within 10 to 18, so a box 60 high gets size 12.
    if (box.height >= 16 && colour.a > 0.1f) {
        Label(name, box, std::clamp(box.height * 0.2f, 10.0f, 18.0f));
    }
}

void SceneDrawer::DrawFigures(platform::Engine& engine, const platform::Camera& camera) {
    for (const platform::GameObject* agent : engine.scenes().FindGameObjectsWithTag("NavAgent")) {
        const Vec3 feet = agent->transform().position();
        const Vec3 scale = agent->transform().lossyScale();
        // The game turns a character by mirroring its x scale; positive faces right.
        const float facing = scale.x < 0 ? -1.0f : 1.0f;
        // Built upwards from the feet: the body covers 0 to 1.1 and the head 1.125 to 1.575. The
        // nose starts 0.225 from the middle, just at the head's edge, and so shows which way the
        // figure looks.
        const Rect body = ScreenBox(camera, feet + Vec3(0, 0.55f), {0.45f, 1.1f});
        const Rect head = ScreenBox(camera, feet + Vec3(0, 1.35f), {0.45f, 0.45f});
        const Rect nose = ScreenBox(camera, feet + Vec3(facing * 0.3f, 1.35f), {0.15f, 0.1f});
        const Color skin{0.93f, 0.8f, 0.66f, 1};
        const Color coat{0.2f, 0.3f, 0.55f, 1};
        Fill(body, coat);
        Fill(head, skin);
        Fill(nose, skin);
        Outline(body, Lighter(coat));
        // Drawn after the body and head so that carried things lie on top of them.
        if (const auto* skeleton = agent->GetComponent<platform::SkeletonAnimation>()) {
            DrawSlots(camera, *skeleton, feet, facing);
        }
        Label(agent->name, ScreenBox(camera, feet + Vec3(0, -0.2f), {2, 0.3f}),
              std::clamp(head.height * 0.5f, 10.0f, 18.0f));
    }
}

void SceneDrawer::DrawSlots(const platform::Camera& camera,
                            const platform::SkeletonAnimation& skeleton, Vec3 feet, float facing) {
    for (const platform::SkeletonSlot& slot : skeleton.slots()) {
        // A fully transparent slot is hidden, so neither its box nor its label is drawn.
        if (slot.color.a <= 0) {
            continue;
        }
        const Rect part =
            ScreenBox(camera, feet + SlotPlace(slot.name, facing), SlotSize(slot.name));
        const Color colour = Tinted(ColourOfName(slot.attachment), slot.color);
        Fill(part, colour);
        Outline(part, Lighter(colour));
        // A slot showing another picture than its own holds or wears something: say what.
        if (slot.attachment != slot.name) {
            // Screen y grows upwards, so this rectangle sits on top of the part. It is three times
            // as wide and still centred: a part from 100 to 120 gets a label from 80 to 140.
            Label(slot.attachment, {part.x - part.width, part.y + part.height, part.width * 3, 24},
                  14);
        }
    }
}

void SceneDrawer::DrawParticles(platform::Engine& engine, const platform::Camera& camera) {
    for (const auto* particles : engine.scenes().FindObjectsOfType<platform::ParticleSystem>()) {
        if (!particles->isPlaying()) {
            continue;
        }
        const Vec3 at = particles->transform().position();
        // Eight small squares an eighth of a turn apart (0.785398 radians) form a ring of radius
        // 0.3 around the system. They stand still, as their places depend only on the index.
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785398f;
            Fill(ScreenBox(camera, at + Vec3(std::cos(angle) * 0.3f, std::sin(angle) * 0.3f),
                           {0.08f, 0.08f}),
                 particles->startColor);
        }
    }
}

void SceneDrawer::DrawCanvases(platform::Engine& engine) {
    auto canvases = engine.scenes().FindObjectsOfType<platform::UICanvas>();
    // Canvases with a higher sortingOrder are drawn later and cover the others; equal ones keep
    // the engine's order.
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

void SceneDrawer::DrawElement(const platform::UIElement& element, float scale) {
    const Rect box = element.screenRect();
    const platform::GameObject& object = element.gameObject();
    // Text is handled first and returns; of the remaining elements, only images are drawn.
    if (const auto* text = dynamic_cast<const platform::UIText*>(&element)) {
        // Text takes 30% of its box, up to 36 times the canvas scale, but at least 10. At scale 1
        // a box 60 high gives 18, and one 200 high is held to 36.
        const float size = std::max(10.0f, std::min(box.height * 0.3f, 36 * scale));
        const Color graded = Graded(text->color);
        text_.Draw(renderer_, text->text, ToPixels(box), static_cast<int>(std::lround(size)),
                   {ToByte(graded.r), ToByte(graded.g), ToByte(graded.b), ToByte(graded.a)});
        return;
    }
    const auto* image = dynamic_cast<const platform::UIImage*>(&element);
    if (image == nullptr) {
        return;
    }
    const std::string_view name = NameOf(object, image->sprite);
    const Color colour = Tinted(ColourOfName(name), image->color);
    Fill(box, colour);
    // A see-through image gets no outline, so a fading panel shows no hard frame.
    if (colour.a >= 1) {
        Outline(box, Lighter(colour));
    }
    if (const auto* slider = object.GetComponent<platform::UISlider>()) {
        const float span = slider->maxValue - slider->minValue;
        // A slider whose limits are equal has no span to divide by, so its knob rests at the left
        // end.
        const float t = span != 0 ? (slider->value() - slider->minValue) / span : 0;
        Fill({box.x, box.y + box.height * 0.4f, box.width, box.height * 0.2f},
             {0.1f, 0.1f, 0.1f, 1});
        // The knob is centred on the value and can stick out at both ends. For a box at x 0, 200
        // wide and 20 high, a value a quarter of the way along puts it from 44 to 56.
        Fill({box.x + box.width * t - box.height * 0.3f, box.y, box.height * 0.6f, box.height},
             {0.9f, 0.9f, 0.9f, 1});
    }
    // A named sprite is always a candidate for a label; an unnamed image only when it is a button
    // without text, which would otherwise be a blank box.
    const bool labelled =
        !image->sprite.empty() ||
        (object.GetComponent<platform::UIButton>() != nullptr && !HasTextBelow(object));
    if (labelled && colour.a > 0.1f) {
        // The floor of 0.5 keeps the upper limit at 10 or more. On a canvas scaled to 0.3 it would
        // be 6, below the lower limit, which std::clamp does not allow.
        Label(name, box, std::clamp(box.height * 0.22f, 10.0f, 20 * std::max(scale, 0.5f)));
    }
}

void SceneDrawer::DrawOverlays(platform::Engine& engine) {
    for (const platform::GuiPass::TextureDraw& draw : engine.gui().draws()) {
        // Uniform textures never reach Upload, so they take no place among the copies; one that is
        // fully transparent is skipped altogether.
        const platform::Texture2D& source = *draw.texture;
        // A fade is one colour over the screen: a blended fill draws it without a texture.
        if (const auto colour = UniformColour(source)) {
            if (colour->a > 0) {
                Fill(draw.screen, *colour);
            }
            continue;
        }
        // The gain goes into the copied pixels because SDL_RenderCopy does not pass through
        // UseColour; a change of brightness therefore uploads the texture again.
        SDL_Texture* texture = overlays_.Upload(renderer_, draw.texture, gain_);
        const SDL_Rect where = ToPixels(draw.screen);
        SDL_RenderCopy(renderer_, texture, nullptr, &where);
    }
    // Runs once all draws are done, so copies of textures that the GUI pass has stopped drawing
    // are released.
    overlays_.EndFrame();
}
