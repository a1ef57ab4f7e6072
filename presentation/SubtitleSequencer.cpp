/*
 * Plays a list of subtitle lines through flags that the owner's end-of-frame step picks up. Show
 * stores the list and requests a start; EndOfFrame then launches a routine that shows one line,
 * waits for its time, closes the box, advances the index and requests the next start. Once the
 * index passes the last line, that routine reports the end instead. The owner has to keep calling
 * EndOfFrame, and FindBox must have found the box before a line can be seen.
 */
#include "presentation/SubtitleSequencer.h"

#include "base/GameControllerBase.h"
#include "base/GlobalProperties.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/CharacterRepository.h"

namespace {
platform::GameObject* ChildOf(platform::GameObject& parent, std::string_view name) {
    platform::Transform* child = parent.transform().Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

void SetChildActive(platform::GameObject& parent, std::string_view name, bool active) {
    if (platform::GameObject* child = ChildOf(parent, name)) {
        child->SetActive(active);
    }
}

// Sets the first active text element of the named child, itself or below.
void SetChildText(platform::GameObject& parent, std::string_view name, const std::string& text) {
    platform::GameObject* child = ChildOf(parent, name);
    if (auto* element =
            child != nullptr ? child->GetComponentInChildren<platform::UIText>() : nullptr) {
        element->text = text;
    }
}

platform::UIImage* ImageOfChild(platform::GameObject& parent, std::string_view name) {
    platform::GameObject* child = ChildOf(parent, name);
    return child != nullptr ? child->GetComponent<platform::UIImage>() : nullptr;
}
} // namespace

SubtitleSequencer::SubtitleSequencer(GameControllerBase& owner, LineShown lineShown,
                                     SequenceEnded ended)
    : owner_(owner), lineShown_(std::move(lineShown)), ended_(std::move(ended)) {}

void SubtitleSequencer::FindBox() {
    platform::GameObject* container = GlobalProperties::SubtitleContainer();
    if (container == nullptr) {
        return;
    }
    subtitleContainer = container;
    // Passing true finds the text even if the box is already inactive.
    if (auto* text = container->GetComponentInChildren<platform::UIText>(true)) {
        text->text.clear();
    }
    container->SetActive(false);
}

void SubtitleSequencer::Show(bool canSkip, std::vector<Dialog> subs) {
    // Set before Hide, which therefore obeys the new sequence's flag and not the old one's. With
    // canSkip false, Hide returns early and the old line's routine is left to the sequence number
    // and the next EndOfFrame.
    canBeSkipped = canSkip;
    Hide();
    // A routine still waiting holds the earlier number and so cannot advance the new list.
    ++sequence_;
    currentSubTitleindex = 0;
    dialogs = std::move(subs);
    showSubtitle = true;
}

bool SubtitleSequencer::IsBoxOpen() const {
    const platform::GameObject* container = subtitleContainer.get();
    return container != nullptr && container->activeSelf();
}

void SubtitleSequencer::Hide() {
    if (!canBeSkipped) {
        return;
    }
    owner_.StopRoutine(subtitleRoutine_);
    CloseDialogBox();
}

void SubtitleSequencer::StopAll() {
    owner_.StopRoutine(subtitleRoutine_);
    // A start may still be requested at this point; the negative index makes that routine finish
    // without showing a line or reporting an end.
    currentSubTitleindex = -1;
    CloseDialogBox();
}

void SubtitleSequencer::EndOfFrame() {
    if (showSubtitle) {
        owner_.StopRoutine(subtitleRoutine_);
        // Cleared before the start, so a sequence shown from the end event is kept.
        showSubtitle = false;
        subtitleRoutine_ = owner_.StartRoutine(ShowSubtitleLine(sequence_));
    }
    if (subtitleSkipped) {
        owner_.StopRoutine(subtitleRoutine_);
        subtitleSkipped = false;
        ++currentSubTitleindex;
        CloseDialogBox();
        showSubtitle = true;
    }
}

// Clears the text of the language in use (the only active one) and hides the box.
void SubtitleSequencer::CloseDialogBox() {
    platform::GameObject* container = subtitleContainer.get();
    if (container == nullptr) {
        return;
    }
    if (auto* text = container->GetComponentInChildren<platform::UIText>()) {
        text->text.clear();
    }
    container->SetActive(false);
}

platform::Routine SubtitleSequencer::ShowSubtitleLine(unsigned sequence) {
    if (currentSubTitleindex < 0) {
        showSubtitle = false;
        co_return;
    }
    // Two lines end at index 2, and an empty list ends at once at index 0.
    if (static_cast<std::size_t>(currentSubTitleindex) >= dialogs.size()) {
        // Cleared before the callback, so that a Show called from ended_ keeps its own request.
        showSubtitle = false;
        ended_();
        co_return;
    }
    // A copy: a new sequence may replace the list while this line waits.
    const Dialog line = dialogs[static_cast<std::size_t>(currentSubTitleindex)];
    ShowLine(line);
    co_await platform::WaitSeconds{line.Time};
    // A sequence that cannot be skipped replaces this one without stopping this routine; it
    // shows its own first line at the end of this frame.
    if (sequence != sequence_) {
        co_return;
    }
    CloseDialogBox();
    // The routine does not start the next line itself; it leaves that to EndOfFrame, which also
    // keeps the new routine's handle for a later stop.
    showSubtitle = true;
    ++currentSubTitleindex;
}

void SubtitleSequencer::ShowLine(const Dialog& line) {
    platform::GameObject* container = subtitleContainer.get();
    // Without a box the line is neither shown nor reported, yet its time still passes in
    // ShowSubtitleLine.
    if (container == nullptr) {
        return;
    }
    // The box is activated before the text is set, because SetChildText looks only for active
    // elements.
    container->SetActive(true);
    const std::string& language = owner_.Language;
    // Stays empty for a language other than these two, and the line is still reported.
    std::string shown;
    if (language == "EN") {
        SetChildActive(*container, "Subtitle", false);
        SetChildActive(*container, "SpeakerIcon", false);
        SetChildText(*container, "Subtitle_EN", line.EnText);
        shown = line.EnText;
    } else if (language == "FA") {
        SetChildActive(*container, "SpeakerIcon_EN", false);
        SetChildActive(*container, "Subtitle_EN", false);
        SetChildText(*container, "Subtitle", line.FaText);
        shown = line.FaText;
    }
    ShowPortrait(line);
    lineShown_(line, shown);
}

void SubtitleSequencer::ShowPortrait(const Dialog& line) const {
    // A line without a speaker leaves the icon as it is.
    if (line.characterSerial.empty()) {
        return;
    }
    platform::GameObject* container = GlobalProperties::SubtitleContainer();
    // "SpeakerIcon" must have an image even when "SpeakerIcon_EN" is the one to be filled.
    if (container == nullptr || ImageOfChild(*container, "SpeakerIcon") == nullptr) {
        return;
    }
    platform::UIImage* icon =
        ImageOfChild(*container, owner_.Language == "FA" ? "SpeakerIcon" : "SpeakerIcon_EN");
    if (icon == nullptr) {
        return;
    }
    const CharacterRepository* repository = GlobalProperties::CharacterRepository();
    icon->sprite =
        repository != nullptr ? repository->GetCharacterSprite(line.characterSerial) : "";
}
