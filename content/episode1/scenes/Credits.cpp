/*
 * Builds the credits roll as one full-screen element that carries an animator and a
 * Credits_Animation, with a logo and a text block for each language below it. AddCreditsRoll makes
 * the roll first, because the logos and texts take it as their parent. It then stores the
 * addresses of the four objects in the component it returns. The two languages use the same
 * rectangles, so their parts lie on top of each other when both are shown.
 */
#include "content/episode1/scenes/Credits.h"

#include "content/episode1/Credits_Animation.h"
#include "content/episode1/Credits_Setting.h"
#include "content/episode1/End_Credits.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/SceneControllers.h"
#include "content/episode1/scenes/SceneFlowObjects.h"
#include "content/episode1/scenes/UiLayout.h"
#include "platform/text.h"

namespace {
constexpr float kRollSeconds = 40;

platform::GameObject& Logo(platform::Scene& scene, const char* name, platform::GameObject& roll,
                           std::string text) {
    platform::UIText& logo = Label(scene, name, roll, {660, 800, 600, 160}, std::move(text));
    // Each logo gets a 2-second controller of its own, apart from the 40-second one on the roll,
    // so it can be animated while its parent moves.
    auto controller = CreditsRollController(2, false, false);
    logo.gameObject().AddComponent<platform::Animator>().SetController(std::move(controller));
    return logo.gameObject();
}
} // namespace

Credits_Animation& AddCreditsRoll(platform::Scene& scene, platform::GameObject& parent,
                                  bool rollAtStart) {
    platform::GameObject& roll = Element(scene, "CreditsRoll", parent, {0, 0, 1920, 1080});
    // The element covers the whole 1920 by 1080 area, so its image must not count as a pointer
    // target.
    roll.GetComponent<platform::UIImage>()->raycastTarget = false;
    auto& animator = roll.AddComponent<platform::Animator>();
    animator.SetController(CreditsRollController(kRollSeconds, rollAtStart, true));
    auto& parts = roll.AddComponent<Credits_Animation>();
    parts.logo_EN = &Logo(scene, "Logo_EN", roll, "Tarrowden");
    parts.logo_FA = &Logo(scene, "Logo_FA", roll, platform::ShapeRtl("تارودن"));
    parts.imageEn = &Label(scene, "Image_EN", roll, {460, 200, 1000, 560},
                           "Episode 1\nStory, code and pictures: the Tarrowden team\n"
                           "Thank you for playing.")
                         .gameObject();
    parts.imageFa = &Label(scene, "Image_FA", roll, {460, 200, 1000, 560},
                           platform::ShapeRtl("قسمت ۱\nاز بازی کردن شما سپاسگزاریم."))
                         .gameObject();
    return parts;
}
