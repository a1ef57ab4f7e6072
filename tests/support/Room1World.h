#pragma once

#include "content/episode1/Room1Setting.h"
#include "inventory/Item.h"
#include "navigation/NavAgent.h"
#include "platform/animation.h"
#include "save/SaveGame.h"
#include "support/GameWorld.h"

#include <string>
#include <vector>

// Builds a stand-in for room 2: a camera and the character standing on a two-node floor.
void BuildRoom2StandIn(platform::Scene& scene);

// The running game in the real "E1_R1", played through real taps and swipes. The subtitles
// shown and the saves written are recorded; "E1_R2" is a stand-in.
class Room1World : public GameWorld {
public:
    Room1World();

    // Enters room 1 as the game does (LoadRoom) and runs its first frames.
    void EnterRoom1();
    // Runs frames until the condition holds, at most for the given seconds; whether it held.
    template <class F> bool RunUntil(F&& condition, double maxSeconds = 10) {
        const double end = engine->time().time() + maxSeconds;
        while (!condition() && engine->time().time() < end) {
            Frames(1);
        }
        return condition();
    }

    // The screen point of a world point, through the main camera as it is now.
    static platform::Vec2 OnScreen(platform::Vec2 world);
    // Taps a world point / the centre of a named object.
    void TapWorld(platform::Vec2 world);
    void TapObject(const std::string& name);
    // Horizontal strokes across the top of the screen, back and forth, for about the seconds.
    void Swing(double seconds);
    // The rope cut-scene played to its end: swing to the knife, cut the rope, fall.
    void PlayRopeScene();
    // Taps the bag and waits until it has been picked up.
    void TakeBag();
    // Opens the inventory and chooses the item of its first tile holding the serial.
    void ChooseItem(const std::string& serial);
    // Types keys on the door keypad ('D' is "Button DEL").
    void TypeDoorCode(const std::string& keys);

    Room1Setting& room() const;
    NavAgent& agent() const;
    platform::Animator& animator() const;
    Item& item(const std::string& name) const;
    bool stateTrue(int id) const;
    // The alpha of a slot of the character's skeleton.
    float slotAlpha(const std::string& slot) const;
    std::string activeScene() const;
    SaveGame savedRecord() const;

    std::vector<std::string> lines;
    int saves = 0;

private:
    std::vector<platform::Subscription> logs_;
};
