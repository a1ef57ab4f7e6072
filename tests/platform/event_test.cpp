#include "platform/event.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using platform::Event;
using platform::Subscription;

namespace {

struct Owner {
    Event<> event;
};

// Three subscribers A, B, C; B performs one action during the first raise only.
struct MidDispatchCase {
    const char* name;
    std::function<void(struct Harness&)> action;
    std::string firstRaise;
    std::string secondRaise;
};

struct Harness {
    std::unique_ptr<Owner> owner = std::make_unique<Owner>();
    std::string calls;
    Subscription a, b, c, d;
    bool acted = false;
    std::function<void(Harness&)> action;

    void Connect() {
        a = owner->event.Subscribe([this] { calls += "A"; });
        b = owner->event.Subscribe([this] {
            calls += "B";
            if (!acted) {
                acted = true;
                action(*this);
            }
        });
        c = owner->event.Subscribe([this] { calls += "C"; });
    }
    void Raise() {
        if (owner) {
            owner->event.Raise();
        }
    }
};

} // namespace

TEST(Event, HandlesEveryMidDispatchChangeInOrder) {
    TestWorld world;
    const MidDispatchCase cases[] = {
        {"nothing", [](Harness&) {}, "ABC", "ABC"},
        {"remove self", [](Harness& h) { h.b.Disconnect(); }, "ABC", "AC"},
        {"remove earlier", [](Harness& h) { h.a.Disconnect(); }, "ABC", "BC"},
        {"remove later", [](Harness& h) { h.c.Disconnect(); }, "AB", "AB"},
        {"add", [](Harness& h) { h.d = h.owner->event.Subscribe([&h] { h.calls += "D"; }); }, "ABC",
         "ABCD"},
        {"nested raise", [](Harness& h) { h.owner->event.Raise(); }, "ABABCC", "ABC"},
        {"destroy the owner", [](Harness& h) { h.owner.reset(); }, "ABC", ""},
    };
    for (const auto& testCase : cases) {
        Harness harness;
        harness.action = testCase.action;
        harness.Connect();
        harness.Raise();
        EXPECT_EQ(harness.calls, testCase.firstRaise) << testCase.name;
        harness.calls.clear();
        harness.Raise();
        EXPECT_EQ(harness.calls, testCase.secondRaise) << testCase.name;
    }
}

TEST(Event, DisconnectsWhenTheSubscriptionIsDropped) {
    Event<int> event;
    int sum = 0;
    {
        Subscription s = event.Subscribe([&sum](int v) { sum += v; });
        event.Raise(2);
        EXPECT_TRUE(event.HasSubscribers());
    }
    event.Raise(5);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> event;
        s = event.Subscribe([] {});
        EXPECT_TRUE(s.connected());
    }
    EXPECT_FALSE(s.connected());
    s.Disconnect();
}

TEST(Event, LogsAThrowingSubscriberAndCallsTheNext) {
    TestWorld world;
    Event<> event;
    bool reached = false;
    auto thrower = event.Subscribe([] { throw std::runtime_error("handler failed"); });
    auto next = event.Subscribe([&reached] { reached = true; });
    event.Raise();
    EXPECT_TRUE(reached);
    EXPECT_TRUE(world.Logged("handler failed"));
}

namespace {
class Listener : public platform::Component {
public:
    Event<>* source = nullptr;
    int* heard = nullptr;
    void OnCreated() override {
        Listen(*source, [this] { ++*heard; });
    }
};
} // namespace

TEST(Event, ComponentSubscriptionsEndWithTheComponent) {
    TestWorld world;
    Event<> persistentEvent;
    int heard = 0;
    world.engine->scenes().Register("empty", [](platform::Scene&) {});
    world.Load("room", [&](platform::Scene& scene) {
        auto& listener = scene.CreateObject("listener").AddComponent<Listener>();
        listener.source = &persistentEvent;
        listener.heard = &heard;
    });
    persistentEvent.Raise();
    world.engine->scenes().LoadScene("empty");
    world.Frames(1);
    persistentEvent.Raise();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(persistentEvent.HasSubscribers());
}
