/*
 * Builds the menu's contents in two languages: the item columns, the settings panels and the
 * new-game question. Fill does the work for both kinds of handler, as a template that needs only
 * the same member names in each. Buttons call the handler, sliders are recorded in
 * SettingsRealTimeUpdate, and the labels that depend on language go to SetMenuItems. The parts are
 * made hidden, so nothing shows until other code lays the menu out.
 */
#include "content/episode1/scenes/Menus.h"

#include "content/episode1/scenes/UiLayout.h"
#include "presentation/MenuEventHandler.h"
#include "presentation/MenuEventHandler_InGame.h"
#include "presentation/SetMenuItems.h"
#include "presentation/SettingsRealTimeUpdate.h"

#include <functional>
#include <string>
#include <vector>

using platform::GameObject;
using platform::Rect;
using platform::Scene;
using platform::UIText;
using platform::Vec3;

namespace {

// One column of items, the first at the top.
Rect ItemRect(int row) {
    // Row 0 is at y = 700 and row 4 at 700 - 480 = 220. A step of 120 leaves 20 between items that
    // are 100 high.
    return {760, 700.0f - 120.0f * static_cast<float>(row), 400, 100};
}

// Every step is used without a test, so the button must have a child "Text" that carries a UIText.
UIText* LabelOf(GameObject& button) {
    return button.transform().Find("Text")->gameObject().GetComponent<UIText>();
}

// Resume is kept both as a button and as a label, because the button goes back to the caller of
// AddMenu while the label goes to SetMenuItems.
struct ItemSet {
    GameObject* resume;
    UIText* newGame;
    UIText* resumeText;
    UIText* settings;
    UIText* credits;
    UIText* quit;
};

// Persian labels are left empty: SetMenuItems gives them their shaped text.
template <class Handler>
ItemSet AddItems(Scene& scene, GameObject& items, Handler& handler, const char* suffix,
                 bool english) {
    // The order here sets both the row on the screen and the index in `buttons`, which the return
    // statement relies on. The commands hold the handler by reference, so it must live as long as
    // the buttons.
    const struct {
        const char* item;
        const char* label;
        std::function<void()> command;
    } entries[] = {{"NewGame", "New Game",
                    [&handler] {
                        handler.ShowNewGameQuestion();
                    }},
                   {"Resume", "Resume",
                    [&handler] {
                        handler.ResumeEvent();
                    }},
                   {"Settings", "Settings",
                    [&handler] {
                        handler.SettingsEvent();
                    }},
                   {"Credits", "Credits",
                    [&handler] {
                        handler.CreditEvent();
                    }},
                   {"Quit", "Quit", [&handler] {
                        handler.QuitGame();
                    }}};
    std::vector<GameObject*> buttons;
    for (const auto& entry : entries) {
        // The size is read before the new button is added, so "NewGame" gets row 0 and "Quit" row
        // 4.
        buttons.push_back(&Button(scene, (std::string(entry.item) + suffix).c_str(), items,
                                  ItemRect(static_cast<int>(buttons.size())), entry.command,
                                  english ? entry.label : ""));
    }
    // The indices follow the order of `entries`: 0 is New Game, 1 Resume, 2 Settings, 3 Credits
    // and 4 Quit. A new or moved entry means changing them too.
    return {buttons[1],           LabelOf(*buttons[0]), LabelOf(*buttons[1]),
            LabelOf(*buttons[2]), LabelOf(*buttons[3]), LabelOf(*buttons[4])};
}

// The texts of one settings panel. Fill uses only those of the Persian panel.
struct PanelTexts {
    UIText* fx;
    UIText* music;
    UIText* brightness;
    UIText* save;
    UIText* back;
};

platform::UISlider& AddSlider(Scene& scene, GameObject& panel, std::string name, float max,
                              float y) {
    auto& slider =
        Element(scene, name.c_str(), panel, {660, y, 600, 40}).AddComponent<platform::UISlider>();
    slider.maxValue = max;
    return slider;
}

// One language's panel: three labelled sliders, save and return.
template <class Handler>
PanelTexts AddPanel(Scene& scene, GameObject& settings, Handler& handler, const char* suffix,
                    bool english, SettingsRealTimeUpdate& update) {
    const std::string s = suffix;
    // The panel's name follows `english`; the suffix names only the controls inside it.
    GameObject& panel =
        scene.CreateObject("SubMenu" + std::string(english ? "_EN" : "_FA"), &settings);
    // One SettingsRealTimeUpdate serves both languages, and each call fills in the three pointers
    // of its own language. Effects and music run up to 100, but brightness only up to 1.
    auto& sfx = AddSlider(scene, panel, "FXSlider" + s, 100, 600);
    auto& music = AddSlider(scene, panel, "MusicSlider" + s, 100, 500);
    auto& brightness = AddSlider(scene, panel, "BrightnessSlider" + s, 1, 400);
    (english ? update.sfx_en : update.sfx_fa) = &sfx;
    (english ? update.music_en : update.music_fa) = &music;
    (english ? update.brightness_en : update.brightness_fa) = &brightness;
    auto text = [english](const char* t) {
        return english ? std::string(t) : "";
    };
    // Both commands pass the whole settings object, not this language's panel, so the handler acts
    // on the two panels together.
    GameObject& save = Button(
        scene, ("Save" + s).c_str(), panel, {660, 220, 280, 100},
        [&handler, &settings] { handler.SaveSettingsEvent(&settings); }, text("Save"));
    GameObject& back = Button(
        scene, ("Return" + s).c_str(), panel, {980, 220, 280, 100},
        [&handler, &settings] { handler.ReturnToMainMenuEvent(&settings); }, text("Return"));
    // Each label sits 45 above its slider: the effects slider covers y = 600 to 640 and its label
    // starts at 645.
    return {&Label(scene, ("FXLabel" + s).c_str(), panel, {660, 645, 600, 40}, text("Effects")),
            &Label(scene, ("MusicLabel" + s).c_str(), panel, {660, 545, 600, 40}, text("Music")),
            &Label(scene, ("BrightnessLabel" + s).c_str(), panel, {660, 445, 600, 40},
                   text("Brightness")),
            LabelOf(save), LabelOf(back)};
}

// The question in English, and in Persian as written (SetMenuItems shapes it in place).
template <class Handler>
GameObject& AddQuestion(Scene& scene, GameObject& container, Handler& handler) {
    GameObject& dialog = Element(scene, "NewGameDialog", container, {460, 300, 1000, 480});
    GameObject& english = scene.CreateObject("Text_EN", &dialog);
    Label(scene, "Question", english, {500, 560, 920, 180},
          "A saved game exists. Start a new game and overwrite it?");
    Button(
        scene, "btnYes_EN", english, {560, 340, 360, 120}, [&handler] { handler.NewGameEvent(); },
        "Yes");
    Button(
        scene, "btnNo_EN", english, {1000, 340, 360, 120}, [&handler] { handler.NewGameCancel(); },
        "No");
    GameObject& persian = scene.CreateObject("Text_FA", &dialog);
    // The Persian question is split into three labels of 60, at y = 680, 620 and 560 from the top
    // down. Together they fill the same 180 as the single English label.
    Label(scene, "Text (1)", persian, {500, 680, 920, 60}, "یک بازی ذخیره شده وجود دارد.");
    Label(scene, "Text (2)", persian, {500, 620, 920, 60}, "با شروع بازی جدید");
    Label(scene, "Text (3)", persian, {500, 560, 920, 60}, "بازی ذخیره شده پاک می شود.");
    // Yes and No change places for right-to-left reading: the Persian Yes is at x = 1000 and the
    // English one at 560.
    Button(
        scene, "btnYes_FA", persian, {1000, 340, 360, 120}, [&handler] { handler.NewGameEvent(); },
        "بله");
    Button(
        scene, "btnNo_FA", persian, {560, 340, 360, 120}, [&handler] { handler.NewGameCancel(); },
        "خیر");
    // Switching off the dialog hides both languages at once. Only the Persian part is returned,
    // since that is the one SetMenuItems has to shape.
    dialog.SetActive(false);
    return persian;
}

template <class Handler>
std::vector<GameObject*> Fill(Scene& scene, GameObject& container, Handler& handler,
                              SetMenuItems& items) {
    handler.menuContainer = &container;
    GameObject& mainMenu = scene.CreateObject("MainMenu", &container);
    // Both columns use the same rectangles from ItemRect, so at most one may be visible at a time.
    const auto en =
        AddItems(scene, scene.CreateObject("MenuItems_EN", &mainMenu), handler, "_EN", true);
    const auto fa =
        AddItems(scene, scene.CreateObject("MenuItems_FA", &mainMenu), handler, "_FA", false);
    // Every language's set waits hidden until the menu lays out its own.
    for (const char* set : {"MenuItems_EN", "MenuItems_FA"}) {
        // The names must match those given to CreateObject above, because the result of Find is
        // used without a test. Zero scale hides a set but leaves it active.
        mainMenu.transform().Find(set)->localScale = Vec3::Zero();
    }
    // In SetMenuItems the English fields end in _EN, while the Persian ones have plain names.
    items.NewGame_EN = en.newGame;
    items.Resume_EN = en.resumeText;
    items.Settings_EN = en.settings;
    items.Credits_EN = en.credits;
    items.Quit_EN = en.quit;
    items.NewGame = fa.newGame;
    items.Resume = fa.resumeText;
    items.Settings = fa.settings;
    items.Credits = fa.credits;
    items.Quit = fa.quit;

    GameObject& settings = Element(scene, "SettingsSubMenu", container, {560, 150, 800, 600});
    // One zero scale on the parent hides the panels of both languages.
    settings.transform().localScale = Vec3::Zero();
    auto& update = settings.AddComponent<SettingsRealTimeUpdate>();
    // The returned texts are dropped because the English labels are already final. The call is
    // still needed, as it makes the panel and records its sliders in `update`.
    AddPanel(scene, settings, handler, "", true, update);
    const PanelTexts panel = AddPanel(scene, settings, handler, "_FA", false, update);
    items.FX = panel.fx;
    items.Music = panel.music;
    items.Brithness = panel.brightness;
    items.Save = panel.save;
    items.Return = panel.back;
    items.NewGameQuestion_FA = &AddQuestion(scene, container, handler);
    // The English button comes first, then the Persian one.
    return {en.resume, fa.resume};
}

} // namespace

// The template can be reached only inside this file, so each handler type needs its own overload
// here.
std::vector<GameObject*> AddMenu(Scene& scene, GameObject& container, MenuEventHandler& handler,
                                 SetMenuItems& items) {
    return Fill(scene, container, handler, items);
}

std::vector<GameObject*> AddMenu(Scene& scene, GameObject& container,
                                 MenuEventHandler_InGame& handler, SetMenuItems& items) {
    return Fill(scene, container, handler, items);
}
