/*
 * Runs the intro's dialogue and the hand-over to room 1, driven by clip events and by the
 * controller's subtitle event. OnReachEL shows the conversation and raises dialogStarted; when the
 * subtitles end, that flag lets a single "EnterBody" trigger through and is lowered again. Further
 * clip events show the ghost's cry and, at EnteredElsBody, load the room. A fade-out of the main
 * camera loads it as well.
 */
#include "content/episode1/E1_Intro_Murderer.h"

#include "base/GlobalProperties.h"
#include "content/episode1/E1_Intro_Director.h"
#include "content/episode1/IntroSteps.h"
#include "platform/render.h"
#include "platform/text.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraFade.h"

using Dialog = Dialog;

std::vector<Dialog> E1_Intro_Murderer::Conversation() {
    // The index is not a row number: eleven rows carry the indexes 0 to 8, because 3 and 5 each
    // stand on two rows. The times add up to 48 seconds.
    const struct {
        int index;
        const char* speaker;
        float seconds;
        const char* english;
        const char* persian;
    } kLines[] = {
        {0, "MG", 4, "Why are you staring at the body like that?", "چرا اینطوری به جسدت خیره شدی؟"},
        {1, "MG", 4, "Maybe there would be a way to return!",
         "شاید راهی باشه که بتونی بهش برگردی!"},
        {2, "ELG", 3, "What do you mean? Who are you?", "منظورت چیه؟ تو کی هستی؟"},
        {3, "MG", 5, "Doesn't matter who I am! What I'm going to do matters!",
         "مهم نیست من کیم! کاری که قراره انجام بدم مهمه!"},
        {3, "MG", 5, "Actually, what WE are going to do matters.",
         "در واقع کاری که باهم قراره انجام بدیم مهمه!"},
        {4, "MG", 5, "You'll let me take your body to find my own...",
         "تو میذاری من وارد بدنت بشم و جسدم رو پیدا کنم..."},
        {5, "MG", 5, "...then, I'll teach you how to do the same.",
         "بعد به تو یاد می دم چطوری وارد بدن خودت بشی."},
        {5, "MG", 3, "Deal?", "موافقی؟"},
        {6, "ELG", 4, "Why should I trust you?", "چرا باید بهت اعتماد کنم؟"},
        {7, "MG", 5, "It's too late to ask...", "واسه پرسیدن این سؤال یک کم دیره..."},
        {8, "MG", 5, "Besides, trust doesn't mean anything for the dead.",
         "در ضمن، برای یک مرده اعتماد معنایی نداره!"},
    };
    std::vector<Dialog> lines;
    for (const auto& line : kLines) {
        // Dialog takes its fields in another order than the table: index, Persian, English,
        // seconds, speaker. Both texts are strings, so swapping them would still compile.
        lines.push_back(Dialog{line.index, platform::ShapeRtl(line.persian), line.english,
                               line.seconds, line.speaker});
    }
    return lines;
}

void E1_Intro_Murderer::OnFirstFrame() {
    // This is whichever camera is main on the first frame, while the director listens to its own
    // Camera1.
    platform::Camera* camera = platform::Camera::main();
    if (auto* fade =
            camera != nullptr ? camera->gameObject().GetComponent<CameraFade>() : nullptr) {
        Listen(fade->OnFadedOut, [] { LoadRoomOne(); });
    }
    if (GameController* controller = GlobalProperties::GameController()) {
        Listen(controller->OnAllSubtitlesEnded, [this] { GameController_OnAllSubtitlesEnded(); });
    }
}

// Asks the director anew at each call, so no pointer to the other ghost is kept. Gives null when
// there is no director or its EL is unset.
platform::GameObject* E1_Intro_Murderer::Ghost() {
    const E1_Intro_Director* director = E1_Intro_Director::Find();
    return director != nullptr ? director->EL : nullptr;
}

void E1_Intro_Murderer::OnReachEL() {
    SetTriggerOn(Ghost(), "StartDialog");
    if (GameController* controller = GlobalProperties::GameController()) {
        controller->ShowSubTitle(true, Conversation());
    }
    // Raised only after ShowSubTitle has returned, so an end event arriving during that call isn't
    // taken for the end of this conversation.
    dialogStarted = true;
}

void E1_Intro_Murderer::GameController_OnAllSubtitlesEnded() {
    // The controller's event doesn't say which subtitles ended, so the flag tells the conversation
    // from other lines. Once it is lowered, the end of "Wait..." sets no second "EnterBody".
    if (dialogStarted) {
        SetTriggerOn(&gameObject(), "EnterBody");
        dialogStarted = false;
    }
}

void E1_Intro_Murderer::ElSaysWait() {
    SetTriggerOn(Ghost(), "SaysWait");
    if (GameController* controller = GlobalProperties::GameController()) {
        // A single line with index 0, shown for 5 seconds. It leaves dialogStarted alone, unlike
        // the conversation.
        controller->ShowSubTitle(false,
                                 {Dialog{0, platform::ShapeRtl("وایسا..."), "Wait...", 5, "ELG"}});
    }
}

void E1_Intro_Murderer::Summon() {
    AudioManager::PlayIfLoaded("FX_Summon", false);
}

void E1_Intro_Murderer::EnteredElsBody() {
    LoadRoomOne();
}

// Each string must match the event name in the clips; the intro's progress hangs on OnReachEL and
// EnteredElsBody arriving here.
bool E1_Intro_Murderer::ReceiveAnimationEvent(std::string_view functionName) {
    return platform::CallAnimationEvent(*this, functionName,
                                        {{"OnReachEL", &E1_Intro_Murderer::OnReachEL},
                                         {"ElSaysWait", &E1_Intro_Murderer::ElSaysWait},
                                         {"Summon", &E1_Intro_Murderer::Summon},
                                         {"EnteredElsBody", &E1_Intro_Murderer::EnteredElsBody}});
}
