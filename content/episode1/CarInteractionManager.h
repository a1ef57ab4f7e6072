#pragma once

#include "platform/component.h"
#include "platform/routine.h"

#include <string_view>

class UseItem;

// The van's hose and gas can: once the hose is in the tank the gas-can use opens, and with both
// done the fuel runs from the tank into the can. Tapping the van speaks what is still missing.
class CarInteractionManager : public platform::Component {
public:
    // The uniform scale the hose pictures are shown at.
    static constexpr float kHoseScale = 11.38035f;

    // The van's uses of the hose ("E1R6Hose") and of the gas can ("E1R4GasCan").
    UseItem* useHose = nullptr;
    UseItem* useCan = nullptr;
    // The hose hanging from the tank, and the hose running into the can; scene data.
    platform::GameObject* car_hose = nullptr;
    platform::GameObject* car_hose_can = nullptr;
    // The van was tapped.
    bool clicked = false;
    // Filling started or done.
    bool canIsFullTriggered = false;
    bool isUseCanSatisfied = false;
    bool isUseHoseSatisfied = false;

    // The first use on the van's object that accepts the serial, or null.
    static UseItem* VanUse(const platform::GameObject& car, std::string_view serial);
    // Shows the hose picture at its scale, or hides it; nothing for null.
    static void ShowHose(platform::GameObject* hose, bool shown);

    void OnFirstFrame() override;
    void OnFrame() override;
    // The character's trigger at the van answers a tap on it.
    void OnTriggerStay(platform::Collider2D& other) override;

private:
    void FindUses();
    void ClickDetector_GameObjectClicked(bool vanTapped);
    void UseHose_Satisfied();
    void UseCan_Satisfied();
    void AnswerTap();
    static bool MarkRoom3State(int id);
    static void SayHoseLines();
    platform::Routine FillCan();
};
