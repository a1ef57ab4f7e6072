#include "host/headless/ShownUi.h"

#include "platform/engine.h"
#include "platform/ui.h"

namespace {
// Active and of non-zero scale all the way up: what the screen shows.
bool Shown(const platform::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    const platform::Vec3 scale = object->transform().lossyScale();
    return scale.x != 0 && scale.y != 0;
}

std::string CountdownText() {
    const platform::GameObject* timer = platform::Scenes().Find("Timer");
    const platform::GameObject* text = platform::Scenes().Find("Timer/TimerText");
    const auto* label = text != nullptr ? text->GetComponent<platform::UIText>() : nullptr;
    return Shown(timer) && label != nullptr ? label->text : "";
}
} // namespace

ShownUi::ShownUi(Trace& trace)
    : trace_(trace), watched_{{"MenuContainer/MainMenu/MenuItems_EN", "main EN"},
                              {"MenuContainer/MainMenu/MenuItems_FA", "main FA"},
                              {"MenuContainer/SettingsSubMenu", "main settings"},
                              {"MenuContainer/NewGameDialog", "main question"},
                              {"MenuManager/Menus/MainMenu", "in-game"},
                              {"MenuManager/Menus/SettingsSubMenu", "in-game settings"},
                              {"MenuManager/Menus/NewGameDialog", "in-game question"},
                              {"CreditsContainer", "in-game credits"}} {}

void ShownUi::Check() {
    for (Watched& item : watched_) {
        const bool shown = Shown(platform::Scenes().Find(item.path));
        if (shown != item.shown) {
            item.shown = shown;
            trace_.Add("menu", std::string(item.label) + (shown ? " shown" : " hidden"));
        }
    }
    CheckCountdown();
}

void ShownUi::CheckCountdown() {
    const std::string text = CountdownText();
    if (text == countdownShown_) {
        return;
    }
    trace_.Add("countdown", text.empty() ? "hidden" : text);
    countdownShown_ = text;
}
