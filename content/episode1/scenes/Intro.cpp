/*
 * Builds the intro: a camera that zooms, the body, two ghosts and a director that is given the
 * camera and both ghosts. The ghosts move through animator controllers made here, in which a
 * trigger starts a timed state, its events call out at set seconds, and its end leads on to a
 * resting state. The first ghost's drawing has a controller of its own that runs beside her
 * movement. BuildIntro makes the director last, when everything it points to exists.
 */
#include "content/episode1/E1_Intro_Director.h"
#include "content/episode1/E1_Intro_EL.h"
#include "content/episode1/E1_Intro_Murderer.h"
#include "content/episode1/E1_Intro_Player.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/MainCamera.h"
#include "content/episode1/scenes/PlayerSkeleton.h"
#include "navigation/CameraFollow.h"
#include "navigation/Player.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "presentation/CameraFade.h"

#include <memory>

using platform::AnimatorConditionMode;
using platform::AnimatorController;
using platform::AnimatorState;
using platform::AnimatorTransition;
using platform::GameObject;
using platform::Scene;

namespace {

// A controller of those states; it rests in the first.
std::shared_ptr<AnimatorController> Sequence(const char* name,
                                             std::initializer_list<AnimatorState> states) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    for (const AnimatorState& state : states) {
        controller->AddState(state);
    }
    return controller;
}

// The move depends on the trigger alone, with no wait for the end of the state it leaves.
AnimatorTransition On(const char* from, const char* to, const char* trigger) {
    return {from, to, {{trigger, AnimatorConditionMode::If, 0}}};
}

// There is no condition, only an exit time. The 1 counts lengths of the state, not seconds, so
// "LeaveBody", 3 seconds long, gives way to "Stand" after 3 seconds.
AnimatorTransition After(const char* from, const char* to) {
    return {from, to, {}, true, 1};
}

// The player character's ghost: lying in her body until "Go", rising out of it (she sees her
// body, then leaves it), standing; talking from "StartDialog", a start on "SaysWait".
std::shared_ptr<const AnimatorController> GhostController() {
    // The second event of "LeaveBody" falls exactly on the state's end at 3 seconds. Change both
    // numbers together, because a shorter state would be left before the event is due.
    auto controller =
        Sequence("E1_Intro_EL",
                 {{"InBody", "", 1, true},
                  {"LeaveBody", "", 3, false, {{1.5f, "OnELSawHerBody"}, {3, "OnELLeftHerBody"}}},
                  {"Stand", "", 2, true},
                  {"Talk", "", 2, true},
                  {"Wait", "", 1.5f, false}});
    // Triggers are matched by their text, so each name must be spelled the same here, in the
    // transitions and where it is set.
    controller->AddTrigger("Go").AddTrigger("StartDialog").AddTrigger("SaysWait");
    // "Wait" lasts 1.5 seconds and then leads to "Talk", not back to the state it broke into.
    controller->AddTransition(On("InBody", "LeaveBody", "Go"))
        .AddTransition(After("LeaveBody", "Stand"))
        .AddTransition(On("Stand", "Talk", "StartDialog"))
        .AddTransition({"", "Wait", {{"SaysWait", AnimatorConditionMode::If, 0}}})
        .AddTransition(After("Wait", "Talk"));
    return controller;
}

// The ghost's drawing fades in as she rises on "Go".
std::shared_ptr<const AnimatorController> GhostGraphicsController() {
    // "Appear" lasts 3 seconds, as long as "LeaveBody" in GhostController, so the drawing is
    // complete when she stands. The two lengths need to stay equal, and each animator needs its
    // own "Go".
    auto controller =
        Sequence("E1_Intro_EL_Graphics",
                 {{"Hidden", "", 1, true}, {"Appear", "", 3, false}, {"Shown", "", 1, true}});
    controller->AddTrigger("Go");
    controller->AddTransition(On("Hidden", "Appear", "Go")).AddTransition(After("Appear", "Shown"));
    return controller;
}

// The second ghost: waiting unseen until "Go", summoned and drifting to her (4 s), talking,
// then entering her body on "EnterBody" while she cries out.
std::shared_ptr<const AnimatorController> MurdererController() {
    // "OnReachEL" falls on the end of "Approach" at 4 seconds, while "EnteredElsBody" comes at
    // 5.5, half a second before "EnterBody" ends. "Summon" is an event of both timed states, so
    // its handler has to cope with being called twice in one run.
    auto controller = Sequence("E1_Intro_Murderer",
                               {{"Away", "", 1, true},
                                {"Approach", "", 4, false, {{0.5f, "Summon"}, {4, "OnReachEL"}}},
                                {"Talk", "", 2, true},
                                {"EnterBody",
                                 "",
                                 6,
                                 false,
                                 {{0.5f, "ElSaysWait"}, {1, "Summon"}, {5.5f, "EnteredElsBody"}}},
                                {"Inside", "", 1, true}});
    controller->AddTrigger("Go").AddTrigger("EnterBody");
    // In the third transition "EnterBody" is first the target state and then the trigger. It is
    // used from "Talk" only, and nothing leads out of "Inside", so that is the final state.
    controller->AddTransition(On("Away", "Approach", "Go"))
        .AddTransition(After("Approach", "Talk"))
        .AddTransition(On("Talk", "EnterBody", "EnterBody"))
        .AddTransition(After("EnterBody", "Inside"));
    return controller;
}

// No character to follow: the camera only zooms, from 6 to 4 in 4 s on a 16:9 screen; then the
// ghost rises.
platform::Camera& AddIntroCamera(Scene& scene) {
    RoomCameraFrame frame;
    frame.position = {0, 0.5f, -10};
    frame.maxSize = 4;
    // The size falls by 0.5 a second, which gives the zoom its length: (6 - 4) / 0.5 = 4 seconds.
    // A change to either size or to the speed changes that time.
    frame.followSpeed = 0.5f;
    CameraFollow& follow = AddRoomCamera(scene, frame);
    // The pointer is used without a test, so AddRoomCamera must put the Camera on the same object
    // as the CameraFollow.
    auto& camera = *follow.gameObject().GetComponent<platform::Camera>();
    // Set after AddRoomCamera, so that this is the size the zoom starts from.
    camera.orthographicSize = 6;
    follow.gameObject().AddComponent<CameraFade>().fadeIn = true;
    return camera;
}

} // namespace

void BuildIntro(Scene& scene) {
    platform::Camera& camera = AddIntroCamera(scene);
    GameObject& body = scene.CreateObject("Body");
    body.transform().localPosition = {-1, -1.5f, 0};
    AddPlayerSkeleton(body);
    body.AddComponent<Player>();
    body.AddComponent<E1_Intro_Player>();
    GameObject& ghost = scene.CreateObject("EL");
    // She starts at the body's x and 0.3 above it. The second ghost starts at the same height,
    // five units to the right.
    ghost.transform().localPosition = {-1, -1.2f, 0};
    ghost.AddComponent<platform::Animator>().SetController(GhostController());
    ghost.AddComponent<E1_Intro_EL>();
    // As a child the drawing moves with the ghost, while its own animator handles the fade.
    GameObject& graphics = scene.CreateObject("Graphics", &ghost);
    graphics.AddComponent<platform::SpriteRenderer>().sprite = "EL_Ghost";
    graphics.AddComponent<platform::Animator>().SetController(GhostGraphicsController());
    GameObject& murderer = scene.CreateObject("Murderer");
    murderer.transform().localPosition = {4, -1.2f, 0};
    murderer.AddComponent<platform::SpriteRenderer>().sprite = "MG_Ghost";
    murderer.AddComponent<platform::Animator>().SetController(MurdererController());
    murderer.AddComponent<E1_Intro_Murderer>();
    auto& director = scene.CreateObject("Director").AddComponent<E1_Intro_Director>();
    director.Camera1 = &camera;
    director.EL = &ghost;
    director.murderer = &murderer;
}
