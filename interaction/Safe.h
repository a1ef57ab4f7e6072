#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

#include <string_view>
#include <vector>

class SafeKeypadButton;
class UseItem;

// The room-7 safe: using it shows the safe keypad; the right code opens it, shows the key card
// and the watch inside and makes a milestone save.
class Safe : public platform::Component {
public:
    std::vector<platform::Weak<SafeKeypadButton>> safeKeyPadButtons;
    platform::Weak<UseItem> useItem;
    platform::Weak<platform::GameObject> safeOpen;
    platform::Vec3 safeOpenScale = platform::Vec3::One();
    platform::Weak<platform::GameObject> keyCard;
    platform::Weak<platform::GameObject> watch;
    platform::Vec3 keyCardScale = platform::Vec3::One();
    platform::Vec3 watchScale = platform::Vec3::One();
    platform::Event<Safe> AccessGranted;

    // Opens the safe: its drawing and items shown, its use off, AccessGranted raised.
    void OpenSafe();
    // Shuts the safe and makes its keypad take a code again.
    void CloseSafe();
    // The key card and the watch get their remembered scales.
    void ShowSafeItems();
    // Only the key card is hidden; HideWatch hides the watch.
    void HideSafeItems();
    void ShowKeyCard();
    void HideKeyCard();
    void ShowWatch();
    void HideWatch();

    // Remembers the drawings' scales, hides them and takes the use on its object.
    void OnCreated() override;
    // Listens to the safe keypad's buttons and to the use.
    void OnFirstFrame() override;

protected:
    virtual void OnAccessGranted() { AccessGranted.Raise(); }

private:
    void SafeKeypadButton_AccessGranted();
    void UseItem_IsDone();
    void SetPickupsEnabled(bool enabled);
    static platform::GameObject* Refind(platform::Weak<platform::GameObject>& slot,
                                        std::string_view name);
};
