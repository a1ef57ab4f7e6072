/*
 * Gives the Persian menu texts their right-to-left shaped form once, on the first frame, and
 * collects the item texts on request. Item labels are fixed strings set through Give, while the
 * confirmation dialog keeps its scene texts and has them shaped in place. Elements that are absent
 * are skipped, so a menu may have only some of the items.
 */
#include "presentation/SetMenuItems.h"

#include "platform/text.h"

namespace {
void Give(const platform::Weak<platform::UIText>& text, const char* label) {
    if (platform::UIText* element = text.get()) {
        element->text = platform::ShapeRtl(label);
    }
}

void ShapeInPlace(platform::UIText* text) {
    if (text != nullptr) {
        // The result replaces its own input, so a second call would shape text that is already
        // shaped; the only path here runs from OnFirstFrame.
        text->text = platform::ShapeRtl(text->text);
    }
}
} // namespace

void SetMenuItems::OnFirstFrame() {
    Give(NewGame, "بازی جدید");
    Give(Resume, "ادامه بازی");
    Give(Settings, "تنظیمات");
    Give(Credits, "درباره ما");
    Give(FX, "افکت صوتی");
    Give(Music, "موسیقی");
    Give(Brithness, "نور تصویر");
    Give(Save, "ذخیره");
    Give(Return, "بازگشت");
    Give(Quit, "خروج");
    ShapeQuestion();
}

void SetMenuItems::ShapeQuestion() const {
    const platform::GameObject* question = NewGameQuestion_FA.get();
    if (question == nullptr) {
        return;
    }
    for (const char* name : {"Text (1)", "Text (2)", "Text (3)"}) {
        const platform::Transform* child = question->transform().Find(name);
        ShapeInPlace(child != nullptr ? child->gameObject().GetComponent<platform::UIText>()
                                      : nullptr);
    }
    for (const char* name : {"btnYes_FA", "btnNo_FA"}) {
        const platform::Transform* button = question->transform().Find(name);
        // The text sits below the button, and true lets the search reach it while inactive.
        ShapeInPlace(button != nullptr
                         ? button->gameObject().GetComponentInChildren<platform::UIText>(true)
                         : nullptr);
    }
}

std::vector<platform::UIText*> SetMenuItems::ItemTexts() const {
    std::vector<platform::UIText*> texts;
    for (const auto* text : {&NewGame, &Resume, &Settings, &Credits, &Quit, &NewGame_EN, &Resume_EN,
                             &Settings_EN, &Credits_EN, &Quit_EN}) {
        // Absent items leave no gap, so a position in the result does not identify an item.
        if (platform::UIText* element = text->get()) {
            texts.push_back(element);
        }
    }
    return texts;
}
