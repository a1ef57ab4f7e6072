#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

#include <optional>
#include <string>
#include <vector>

// One object hit by a press.
struct ClickData {
    int index = 0;
    platform::GameObject* itemObject = nullptr;
    std::string layer;
};

// Turns the primary pointer into the game's touch events: double clicks, UI and object hit
// tests, screen clicks, swipes and releases. Locked events stay silent while the game
// controller's input lock is set.
class ClickDetector : public platform::Component {
public:
    using ClickList = std::vector<ClickData>;

    platform::Weak<platform::GameObject> UICanvas;
    bool UIOverlap = true;
    bool objectOverlap = true;
    float swipeThreshold = 1.0f;
    std::vector<std::string> layers;
    float lastClickTime = 0;
    float doubleClickThreshold = 0.3f;
    std::optional<platform::Vec2> startPos;
    platform::Vec2 endPos;
    float startTime = 0;
    float endTime = 0;
    // UI outside the play (the pause button and menu): a press whose front-most element is one
    // of these or lies below one raises no event, from its press to its release, so pausing
    // cancels no walk, interaction or cut-scene.
    std::vector<platform::Weak<platform::GameObject>> outOfPlay;

    // Both carry the press's screen position, whatever the argument's name says.
    platform::Event<ClickDetector, platform::Vec2> DoubleClick;
    platform::Event<ClickDetector, platform::Vec2> DoubleClickMissed;
    platform::Event<ClickDetector, platform::Vec3> BeforeScreenClickedWithoutLockPermission;
    platform::Event<ClickDetector, platform::Vec2> BeforeScreenClicked;
    platform::Event<ClickDetector, platform::Vec2> ScreenClicked;
    platform::Event<ClickDetector, const ClickList&, platform::Vec2> GameObjectClicked;
    platform::Event<ClickDetector, const ClickList&> UIElementClicked;
    platform::Event<ClickDetector> SwipeLeft;
    platform::Event<ClickDetector> SwipeRight;
    platform::Event<ClickDetector> SwipeLeftWithoutLockPermission;
    platform::Event<ClickDetector> SwipeRightWithoutLockPermission;
    platform::Event<ClickDetector> SwipeEnd;
    platform::Event<ClickDetector, platform::Vec2> ClickEnd;
    platform::Event<ClickDetector, platform::Vec2> ClickEndWithoutLockPermission;

    // The hit test of one press: UI elements, then listed-layer objects, then the screen.
    void DoCheckClick();

    void OnFrame() override;

protected:
    virtual void OnDoubleClick(platform::Vec2 worldPosition);
    virtual void OnDoubleClickMissed(platform::Vec2 worldPosition);
    virtual void OnBeforeScreenClickedWithoutLockPermission(platform::Vec3 worldPosition);
    virtual void OnBeforeScreenClicked(platform::Vec2 clickPosition);
    virtual void OnScreenClicked(platform::Vec2 clickPosition);
    virtual void OnGameObjectClicked(const ClickList& clickData, platform::Vec2 worldClickPosition);
    virtual void OnUIElementClicked(const ClickList& clickData);
    virtual void OnSwipeLeft();
    virtual void OnSwipeRight();
    virtual void OnSwipeLeftWithoutLockPermission();
    virtual void OnSwipeRightWithoutLockPermission();
    virtual void OnSwipeEnd();
    virtual void OnClickEnd(platform::Vec2 position);
    virtual void OnClickEndWithoutLockPermission(platform::Vec2 position);

private:
    void Press(platform::Vec2 position, float now);
    void Held(platform::Vec2 position, float now);
    void Release(platform::Vec2 position);
    void Swipe(platform::Vec2 position, float now);
    bool UIHitTest(platform::Vec2 screen);
    bool IsOutOfPlay(platform::Vec2 screen) const;
    bool ObjectHitTest(platform::Vec2 world);

    // The press under way landed on UI outside the play.
    bool pressOutOfPlay_ = false;
    static bool InputLocked();
    static bool PassesLockExceptions(const ClickList& clickData);
};
