/*
 * Builds the office scene: a floor with one door, a laptop, a safe with two pickups, the trace
 * digits and two overlay panels. BuildRoom7 makes the objects in dependency order and hands
 * pointers to them to E1_R7_RoomSetting last, so the setting script needs everything else built
 * first. Helpers such as AddLaptop and AddSafe assemble a thing and return a reference that later
 * steps pass on. The e-mail screen is driven by one table, whose row order decides language,
 * position and the handler field each row fills.
 */
#include "content/episode1/E1_R7_EmailHandler.h"
#include "content/episode1/E1_R7_GetNoteForCarKeys.h"
#include "content/episode1/E1_R7_RoomSetting.h"
#include "content/episode1/scenes/Episode1Scenes.h"
#include "content/episode1/scenes/KeypadPanel.h"
#include "content/episode1/scenes/RoomLayout.h"
#include "content/episode1/scenes/SafeKeypadPanel.h"
#include "interaction/BlackLightAction.h"
#include "interaction/Pickup.h"
#include "interaction/Safe.h"
#include "interaction/UseItem.h"
#include "inventory/Item.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <memory>
#include <string>

using platform::GameObject;
using platform::Rect;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

// Room 7, the office: the door back into the storage on the right, the laptop on its desk, the
// safe with the keycard and the watch, and the black-light trace on the safe's door.
namespace {

constexpr float kFloorY = -2;

// Under black light the safe's door shows the smudges of the four keys of its code, in the
// order of the keypad.
constexpr const char* kTraceDigits[] = {"1", "3", "6", "7"};

// One row of the e-mail table: the object names of a mail's button and page, then the texts shown
// on them. Row order matters, because AddEmailScreen takes rows 0 and 1 as English and rows 2 and
// 3 as Persian, and even and odd rows as mail 1 and mail 2.
struct Email {
    const char* button;
    const char* page;
    const char* buttonText;
    const char* text;
};

// The e-mail buttons' Persian texts are written with the Persian yeh; the screen shapes them.
constexpr Email kEmails[] = {
    {"email1Btn_EN", "email1_EN", "Mail 1: Generator",
     "From: Facilities\nSubject: Generator\n\nThe backup generator is out of fuel again. Whoever "
     "takes the van next: fill a can from its tank before you park it."},
    {"email2Btn_EN", "email2_EN", "Mail 2: Van keys",
     "From: M.\nSubject: Van keys\n\nI left the spare keys of the van on the workbench in the "
     "workshop. Please don't lose them this time."},
    {"email1Btn_FA", "email1_FA", "ایمیل ۱: ژنراتور",
     "از: تأسیسات\nموضوع: ژنراتور\n\nژنراتور پشتیبان دوباره بنزین ندارد. هر کس ون را می برد، "
     "قبل از پارک کردن یک گالن از باکش پر کند."},
    {"email2Btn_FA", "email2_FA", "ایمیل ۲: کلید ون",
     "از: م.\nموضوع: کلید ون\n\nکلید یدک ون را روی میز کار در کارگاه گذاشتم. لطفا این بار گمش "
     "نکن."},
};

// The rectangle is in the same coordinates as the parent's, not relative to it: a button at x 160
// gets its label at x 180.
void AddLabel(Scene& scene, GameObject& parent, Rect rect, std::string text) {
    auto& label = scene.CreateObject("Text", &parent).AddComponent<platform::UIText>();
    label.rect = rect;
    label.text = std::move(text);
    // The label covers most of its button, so it must not catch the press meant for the button
    // beneath.
    label.raycastTarget = false;
}

// TurnOn is a bool and not a trigger, so the controller stays in On while it is set and goes back
// to Off once it is cleared. Off is added first, which makes it the starting state.
std::shared_ptr<platform::AnimatorController> LaptopController() {
    using platform::AnimatorConditionMode;
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "Laptop";
    controller->AddBool("TurnOn");
    controller->AddState({"Off", "", 1, true}).AddState({"On", "", 1, true});
    controller->AddTransition({"Off", "On", {{"TurnOn", AnimatorConditionMode::If, 0}}})
        .AddTransition({"On", "Off", {{"TurnOn", AnimatorConditionMode::IfNot, 0}}});
    return controller;
}

// A use walked to on the floor below the object; it also takes a held item it does not need, and
// leaves it held.
UseItem& AddUse(Scene& scene, GameObject& object, const char* itemSerial) {
    // The marker takes the object's local x, so the object has to be placed first and must not sit
    // under a shifted parent. The laptop at x -3 gets LaptopMarker at (-3, -2).
    const float x = object.transform().localPosition.x;
    auto& use = AddItemUse(object, itemSerial,
                           AddMarker(scene, object.name + "Marker", {x, kFloorY}), 0.3f);
    use.removeFromUsingSlot = false;
    use.canUseWithItem = true;
    return use;
}

GameObject& AddLaptop(Scene& scene) {
    GameObject& laptop = AddInteractable(scene, "Laptop", {-3, -0.9f}, {1.2f, 0.8f});
    laptop.AddComponent<platform::Animator>().SetController(LaptopController());
    auto& use = AddUse(scene, laptop, "E1R8Adapter");
    // Reverses both defaults set by AddUse: the adapter is what this use needs, so no other item
    // will do, and the adapter leaves the slot.
    use.canUseWithItem = false;
    use.removeFromUsingSlot = true;
    use.unlockInput = false;
    laptop.AddComponent<E1_R7_GetNoteForCarKeys>();
    return laptop;
}

GameObject& AddSafeItem(Scene& scene, const char* name, const char* serial, Vec2 at) {
    Pickup& pickup = AddRoomItem(scene, name, serial, at, Pickup::AnimationType::StandUp);
    pickup.distance = 1;
    // The item lies in a closed safe, so its pickup starts disabled; nothing in this builder
    // enables it.
    pickup.isEnabled = false;
    return pickup.gameObject();
}

void AddTrace(Scene& scene, GameObject& safe) {
    for (std::size_t i = 0; i < std::size(kTraceDigits); ++i) {
        GameObject& digit =
            scene.CreateObject("SafeTrace (" + std::string(kTraceDigits[i]) + ")", &safe);
        // Positions are relative to the safe: the four digits stand at x -0.3, -0.1, 0.1 and 0.3,
        // centred on its door. A fifth digit would need a new start offset to keep the row
        // centred.
        digit.transform().localPosition = {-0.3f + 0.2f * static_cast<float>(i), 0.2f, 0};
        auto& sprite = digit.AddComponent<platform::SpriteRenderer>();
        sprite.sprite = std::string("Trace_") + kTraceDigits[i];
        digit.AddComponent<BlackLightAction>().spriteRenderer = &sprite;
    }
}

// The keycard and the watch come before the safe, so their items take their drawn scale before
// the safe hides them.
UseItem& AddSafe(Scene& scene, GameObject& keyCard, GameObject& watch) {
    // The open safe is an object of its own at the same spot as the closed one, not a child of it,
    // so hiding or scaling the closed safe leaves it untouched.
    GameObject& open = scene.CreateObject("SafeOpen");
    open.transform().localPosition = {2.5f, -1, 0};
    open.AddComponent<platform::SpriteRenderer>().sprite = "SafeOpen";
    GameObject& object = AddInteractable(scene, "Safe", {2.5f, -1}, {1.2f, 1.2f});
    auto& use = AddUse(scene, object, "");
    auto& safe = object.AddComponent<Safe>();
    safe.safeOpen = &open;
    safe.keyCard = &keyCard;
    safe.watch = &watch;
    AddTrace(scene, object);
    return use;
}

void AddEmailScreen(Scene& scene, GameObject& canvas) {
    GameObject& screen =
        AddOverlayImage(scene, "LaptopEmailScreen", canvas, {0, 0, 1920, 1080}).gameObject();
    // Zero scale keeps the whole screen, with its buttons and pages, out of sight until something
    // scales it up.
    screen.transform().localScale = Vec3::Zero();
    auto& handler = screen.AddComponent<E1_R7_EmailHandler>();
    // Both pointer arrays follow the row order of the mail table, so index i pairs a row with the
    // handler field it fills. A new or moved row needs the same change here and in the tests on i
    // below.
    platform::Weak<GameObject>* buttons[] = {&handler.email1Btn_EN, &handler.email2Btn_EN,
                                             &handler.email1Btn_FA, &handler.email2Btn_FA};
    platform::Weak<GameObject>* pages[] = {&handler.email1_EN, &handler.email2_EN,
                                           &handler.email1_FA, &handler.email2_FA};
    for (std::size_t i = 0; i < std::size(kEmails); ++i) {
        const Email& email = kEmails[i];
        const bool persian = i >= 2;
        // Mail 1 sits at y 800 and mail 2 at y 660. The two languages share these places: the
        // buttons of rows 0 and 2 overlap, as do those of rows 1 and 3.
        const float y = 800.0f - 140.0f * static_cast<float>(i % 2);
        GameObject& button =
            AddOverlayImage(scene, email.button, screen, {160, y, 500, 110}).gameObject();
        AddLabel(scene, button, {180, y + 10, 460, 90}, email.buttonText);
        auto& press = button.AddComponent<platform::UIButton>();
        // The press comes after the loop has ended, so whether this is the second mail is captured
        // by value; the handler, a component of the screen, is captured by reference.
        handler.Listen(press.onClick, [&handler, second = i % 2 == 1] {
            second ? handler.ReadEmail2() : handler.ReadEmail1();
        });
        *buttons[i] = &button;
        GameObject& page =
            AddOverlayImage(scene, email.page, screen, {760, 160, 1000, 760}).gameObject();
        // A Persian page text is shaped here, while the button text above is passed on unshaped.
        AddLabel(scene, page, {800, 200, 920, 680},
                 persian ? platform::ShapeRtl(email.text) : email.text);
        *pages[i] = &page;
    }
    // The back button is a child of the screen and not of a page, so one button serves all the
    // mails.
    GameObject& back =
        AddOverlayImage(scene, "EmailBackButton", screen, {160, 160, 300, 110}).gameObject();
    handler.Listen(back.AddComponent<platform::UIButton>().onClick,
                   [&handler] { handler.BackButton(); });
}

} // namespace

void BuildRoom7(Scene& scene) {
    AddRoomFrame(scene, {-5, -0.5f, 0});
    // The end nodes lie beyond the doors: a walk is planned between the tapped segment's nodes.
    BuildFloor(scene, FloorChain({-6.8f, -2, 2, 6.8f}, kFloorY), {5, kFloorY}, 3, 2);
    AddMapDoor(scene, "Door", {6.2f, -1.5f}, {1, 2.5f}, 6, 7, true);
    GameObject& laptop = AddLaptop(scene);
    GameObject& keyCard = AddSafeItem(scene, "KeyCard", "E1R7KeyCard", {2.3f, -1.1f});
    GameObject& watch = AddSafeItem(scene, "Watch", "E1R7Watch", {2.7f, -1.1f});
    UseItem& safeUse = AddSafe(scene, keyCard, watch);
    GameObject& lights = scene.CreateObject("Lights");
    lights.AddComponent<platform::SpriteRenderer>().sprite = "R7_Lights";
    GameObject& canvas = AddOverlayCanvas(scene, "RoomCanvas", 10);
    AddEmailScreen(scene, canvas);
    AddSafeKeypadPanel(scene, canvas);

    auto& script = scene.CreateObject("R7_Setting").AddComponent<E1_R7_RoomSetting>();
    script.laptop = &laptop;
    // This lookup relies on AddLaptop having given the laptop its use.
    script.laptopUseItem = laptop.GetComponent<UseItem>();
    script.lights = &lights;
    script.safe = &safeUse.gameObject();
    script.safeUseItem = &safeUse;
    script.keyCard = &keyCard;
    script.watch = &watch;
}
