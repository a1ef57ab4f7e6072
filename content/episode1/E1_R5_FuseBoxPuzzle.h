#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/routine.h"

#include <array>
#include <string>
#include <string_view>

class E1_R5_AcidTube;
class E1_R5_FuseBoxDoor;
class E1_R5_Gate;
class UseItem;

// Room 5's fuse box close-up: the screwdriver takes out the door's four screws, the pliers cut
// wires. Cutting both right wires ("Blue1" and "Yellow2") stops the acid machine; any other wire
// lets the acid rise and ends the game, and so does the countdown's end.
class E1_R5_FuseBoxPuzzle : public platform::Component {
public:
    static constexpr int kScrewCount = 4;
    static constexpr int kWireCount = 6;
    static constexpr int kFirstRightWire = 0;
    static constexpr int kSecondRightWire = 4;
    // The wires' object names, in index order.
    static constexpr std::array<std::string_view, kWireCount> kWireNames{
        "Blue1", "Yellow1", "Green1", "Green2", "Yellow2", "Blue2"};
    // The view door's scale while closed, and the backdrop's while the view is shown.
    static constexpr float kClosedDoorScale = 0.34819f;
    static constexpr float kBackgroundScale = 1.7f;

    // While false, tools, screws and wires do nothing.
    bool isEnabled = true;
    // The view's root, backdrop, door (trigger "Open") and frame (trigger "Zoom").
    platform::GameObject* fuseBoxPuzzle = nullptr;
    platform::GameObject* fuseBoxBackground = nullptr;
    platform::GameObject* fuseBoxDoor = nullptr;
    platform::GameObject* fuseBoxFrame = nullptr;
    // The view door's scale on the first frame.
    platform::Vec3 fuseBoxDoorScale;
    platform::GameObject* backButton = nullptr;
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<platform::GameObject*, kScrewCount> doorScrews{};
    // "Blue1", "Yellow1", "Green1", "Green2", "Yellow2", "Blue2".
    std::array<platform::GameObject*, kWireCount> wires{};
    // The box as drawn in the room, with its E1_R5_FuseBoxDoor.
    platform::GameObject* fuseBoxDoorInEnvironment = nullptr;
    // The tool tray, its two buttons and their highlight frames.
    platform::GameObject* toolbox = nullptr;
    platform::GameObject* screwDriver = nullptr;
    platform::GameObject* plier = nullptr;
    platform::GameObject* screwDriverSelector = nullptr;
    platform::GameObject* plierSelector = nullptr;
    E1_R5_Gate* gate = nullptr;
    UseItem* corpseUseItem = nullptr;
    E1_R5_AcidTube* tube = nullptr;
    // The acid sprite; its local scale's y is the level.
    platform::GameObject* acid = nullptr;
    std::string selectedTool;
    // The view's scale when shown.
    platform::Vec3 fuseBoxScale = platform::Vec3::One();
    // The inventory held the toolbox when the view was last shown.
    bool hasToolbox = false;
    bool doorOpen = false;
    std::array<bool, kScrewCount> doorScrewsState{};
    std::array<bool, kWireCount> wiresState{};

    // Both right wires cut: the machine is stopped at once.
    platform::Event<E1_R5_FuseBoxPuzzle> Success;
    // A wrong wire cut.
    platform::Event<E1_R5_FuseBoxPuzzle> Fail;
    // A right wire cut, with its index.
    platform::Event<E1_R5_FuseBoxPuzzle, platform::GameObject&, int> WireCut;
    // The door has just opened (the fourth screw out).
    platform::Event<E1_R5_FuseBoxPuzzle> FuseBoxDoorOpen;

    // Opens the view with input locked; the tool tray shows only with the toolbox held.
    void Show();
    // Closes the view and unlocks input; tools, screws and wires keep their state.
    void Hide();
    // The view's door gone and the room's box open.
    void OpenDoor();
    // The view's door in place and the room's box closed.
    void CloseDoor();
    // Restores a wire's cut without any event, sound or rule; nothing for an unknown index.
    void SetWire(int wireIndex, bool cut);
    // Selects the tool named like the object and shows its highlight.
    void SelectTool(const platform::GameObject& selected);
    // Takes out the screw named like the object (with the screwdriver); the fourth opens the door.
    void ScrewAScrew(const platform::GameObject& selected);
    // Cuts the wire (with the pliers) and applies the rule.
    void CutWire(platform::GameObject& selected);
    // The machine stopped: the puzzle switched off, the countdown stopped and hidden, the corpse
    // usable. Also how a solved puzzle is re-applied.
    void StopMachine();

    // Screw index of a name ending "TL", "TR", "BR" or "BL"; -1 for any other.
    static int ScrewIndex(std::string_view name);
    // Wire index of a wire's name; -1 for any other.
    static int WireIndex(std::string_view name);

    // Records the door's scale and answers the countdown's end.
    void OnFirstFrame() override;

protected:
    virtual void OnSuccess() { Success.Raise(); }
    virtual void OnFail() { Fail.Raise(); }
    virtual void OnWireCut(platform::GameObject& wire, int index) { WireCut.Raise(wire, index); }
    virtual void OnFuseBoxDoorOpen() { FuseBoxDoorOpen.Raise(); }

private:
    E1_R5_FuseBoxDoor* RoomBox() const;
    bool AllScrewsOut() const;
    void OpenDoorWithScrewsOut();
    void WrongWire();
    void BothRightWiresCut();
    static void ShowCutPicture(platform::GameObject& wire, bool cut);
    static void HideTimerDisplay();
    static void ReverseTimer_Timeout();
    platform::Routine WaitingRoutine(double seconds);
    platform::Routine SuccessRoutine();
    platform::Routine FailureRoutine();
};
