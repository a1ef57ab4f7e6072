/*
 * Checks that events deliver to their subscribers in order, even when a handler changes the
 * subscriptions, raises again or destroys the event during delivery. A small owner type exposes an
 * event and raises it on the tests' behalf, and a harness connects three handlers of which the
 * second performs the action under test. The remaining tests cover lifetime: a dropped
 * subscription, a destroyed event, a throwing handler and a component whose scene is left.
 */
#include "platform/event.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using platform::Event;
using platform::Subscription;

namespace {

// Owns one event and raises it: only an event's owner may.
template <class... A> struct Source {
    Event<Source, A...> event;
    void Raise(A... args) const { event.Raise(args...); }
};
using Owner = Source<>;

// The call has to depend on a template parameter: an inaccessible Raise then makes the concept
// false, while the same expression outside a template would be a compile error.
template <class E>
concept RaisableFromOutside = requires(const E& event) {
    event.Raise();
};
static_assert(!RaisableFromOutside<Event<Owner>>, "an event is subscribe-only from outside");

// Three subscribers A, B, C; B performs one action during the first raise only.
struct MidDispatchCase {
    const char* name;
    // Writing struct in the parameter declares Harness ahead of its definition below.
    std::function<void(struct Harness&)> action;
    std::string firstRaise;
    std::string secondRaise;
};

struct Harness {
    // Held by pointer so that a case can destroy the event while it is being raised; Raise then
    // does nothing from there on.
    std::unique_ptr<Owner> owner = std::make_unique<Owner>();
    std::string calls;
    Subscription a, b, c, d;
    bool acted = false;
    std::function<void(Harness&)> action;

    // The handlers capture this, so a Harness must not be moved or copied once connected.
    void Connect() {
        a = owner->event.Subscribe([this] { calls += "A"; });
        b = owner->event.Subscribe([this] {
            calls += "B";
            if (!acted) {
                // Set before the action runs. In the nested case B is called again inside its own
                // action and would otherwise raise without end.
                acted = true;
                action(*this);
            }
        });
        c = owner->event.Subscribe([this] { calls += "C"; });
    }
    void Raise() {
        if (owner) {
            owner->Raise();
        }
    }
};

} // namespace

TEST(Event, HandlesEveryMidDispatchChangeInOrder) {
    TestWorld world;
    // In the nested case the outer raise writes AB, the inner one a full ABC, and the outer one
    // then goes on to C, which gives ABABCC. A handler removed ahead of its turn is skipped at
    // once, one added waits for the next raise, and C is still called after the owner is gone.
    const MidDispatchCase cases[] = {
        {"nothing", [](Harness&) {}, "ABC", "ABC"},
        {"remove self", [](Harness& h) { h.b.Disconnect(); }, "ABC", "AC"},
        {"remove earlier", [](Harness& h) { h.a.Disconnect(); }, "ABC", "BC"},
        {"remove later", [](Harness& h) { h.c.Disconnect(); }, "AB", "AB"},
        {"add", [](Harness& h) { h.d = h.owner->event.Subscribe([&h] { h.calls += "D"; }); }, "ABC",
         "ABCD"},
        {"nested raise", [](Harness& h) { h.owner->Raise(); }, "ABABCC", "ABC"},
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
    Source<int> source;
    int sum = 0;
    {
        Subscription s = source.event.Subscribe([&sum](int v) { sum += v; });
        source.Raise(2);
        EXPECT_TRUE(source.event.HasSubscribers());
    }
    source.Raise(5);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(source.event.HasSubscribers());
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    // Declared outside the block so that the event is destroyed first.
    Subscription s;
    {
        Owner owner;
        s = owner.event.Subscribe([] {});
        EXPECT_TRUE(s.connected());
    }
    EXPECT_FALSE(s.connected());
    s.Disconnect();
}

TEST(Event, LogsAThrowingSubscriberAndCallsTheNext) {
    TestWorld world;
    Owner owner;
    bool reached = false;
    // Both results are kept in variables, since dropping a subscription disconnects its handler.
    // The throwing one is subscribed first, so reached proves that delivery went on.
    auto thrower = owner.event.Subscribe([] { throw std::runtime_error("handler failed"); });
    auto next = owner.event.Subscribe([&reached] { reached = true; });
    owner.Raise();
    EXPECT_TRUE(reached);
    EXPECT_TRUE(world.Logged("handler failed"));
}

namespace {
class Listener : public platform::Component {
public:
    Event<Owner>* source = nullptr;
    int* heard = nullptr;
    void OnCreated() override {
        Listen(*source, [this] { ++*heard; });
    }
};
} // namespace

TEST(Event, ComponentSubscriptionsEndWithTheComponent) {
    TestWorld world;
    Owner persistent;
    int heard = 0;
    world.engine->scenes().Register("empty", [](platform::Scene&) {});
    world.Load("room", [&](platform::Scene& scene) {
        auto& listener = scene.CreateObject("listener").AddComponent<Listener>();
        // Set after AddComponent although OnCreated dereferences it: the test relies on a load
        // calling that hook only once the scene builder has filled in the fields.
        listener.source = &persistent.event;
        listener.heard = &heard;
    });
    persistent.Raise();
    world.engine->scenes().LoadScene("empty");
    // The requested load is carried out in this frame; it destroys the listener and with it the
    // subscription made through Listen.
    world.Frames(1);
    persistent.Raise();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(persistent.event.HasSubscribers());
}
