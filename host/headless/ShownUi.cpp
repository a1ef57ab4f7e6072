/*
 * Turns what is visible on screen into trace events by comparing each check with the previous one.
 * Check first renews the resolved paths if the hierarchy version moved, then asks each path for an
 * active object and records just the differences, the countdown last. Because candidates are weak
 * references, the lists may outlast the objects they name between two resolutions.
 */
#include "host/headless/ShownUi.h"

#include "platform/engine.h"
#include "platform/ui.h"

namespace {
// Active and of non-zero scale all the way up: what the screen shows.
bool Shown(const platform::GameObject* object) {
    // Find gives null for an inactive object as well as an absent one, so activity is already
    // settled here and scale is what remains to test.
    if (object == nullptr) {
        return false;
    }
    const platform::Vec3 scale = object->transform().lossyScale();
    return scale.x != 0 && scale.y != 0;
}
} // namespace

// The part before the first slash picks the heads and the rest is looked up below each:
// "MenuManager/Menus/MainMenu" gives head "MenuManager" and remainder "Menus/MainMenu". Inactive
// objects are kept too, since Find tests activity later.
void ShownUi::ResolvedPath::Resolve() {
    candidates_.clear();
    const auto slash = path_.find('/');
    for (platform::GameObject* head : platform::Scenes().FindAllNamed(path_.substr(0, slash))) {
        if (slash == std::string_view::npos) {
            candidates_.push_back({head, head});
        } else if (platform::Transform* below = head->transform().Find(path_.substr(slash + 1))) {
            candidates_.push_back({head, &below->gameObject()});
        }
    }
}

// The first candidate in lookup order whose head and target are both alive and active wins, so two
// objects of one name resolve the same way on each call.
platform::GameObject* ShownUi::ResolvedPath::Find() const {
    for (const Candidate& candidate : candidates_) {
        const platform::GameObject* head = candidate.head.get();
        platform::GameObject* target = candidate.target.get();
        if (head != nullptr && target != nullptr && head->activeInHierarchy() &&
            !head->destroyed() && target->activeInHierarchy()) {
            return target;
        }
    }
    return nullptr;
}

ShownUi::ShownUi(Trace& trace)
    : trace_(trace), watched_{
                         {ResolvedPath("MenuContainer/MainMenu/MenuItems_EN"), "main EN"},
                         {ResolvedPath("MenuContainer/MainMenu/MenuItems_FA"), "main FA"},
                         {ResolvedPath("MenuContainer/SettingsSubMenu"), "main settings"},
                         {ResolvedPath("MenuContainer/NewGameDialog"), "main question"},
                         {ResolvedPath("MenuManager/Menus/MainMenu"), "in-game"},
                         {ResolvedPath("MenuManager/Menus/SettingsSubMenu"), "in-game settings"},
                         {ResolvedPath("MenuManager/Menus/NewGameDialog"), "in-game question"},
                         {ResolvedPath("CreditsContainer"), "in-game credits"}} {}

// Objects only appear when a scene is built or an object moves, so the names are resolved again
// only then, not on every frame.
void ShownUi::ResolveIfTheHierarchyChanged() {
    // resolvedAt_ starts at the largest 64-bit value, so the first check resolves everything.
    const std::uint64_t version = platform::Scenes().hierarchyVersion();
    if (version == resolvedAt_) {
        return;
    }
    for (Watched& item : watched_) {
        item.path.Resolve();
    }
    timer_.Resolve();
    timerText_.Resolve();
    resolvedAt_ = version;
}

void ShownUi::Check() {
    ResolveIfTheHierarchyChanged();
    for (Watched& item : watched_) {
        const bool shown = Shown(item.path.Find());
        if (shown != item.shown) {
            item.shown = shown;
            trace_.Add("menu", std::string(item.label) + (shown ? " shown" : " hidden"));
        }
    }
    CheckCountdown();
}

void ShownUi::CheckCountdown() {
    const platform::GameObject* text = timerText_.Find();
    const auto* label = text != nullptr ? text->GetComponent<platform::UIText>() : nullptr;
    const std::string shown = Shown(timer_.Find()) && label != nullptr ? label->text : "";
    if (shown == countdownShown_) {
        return;
    }
    // An empty text would leave the event as the bare kind, hence the word "hidden".
    trace_.Add("countdown", shown.empty() ? "hidden" : shown);
    countdownShown_ = shown;
}
