/*
 * Pins down the order in which the engine calls component hooks and what happens when objects
 * change in the middle of a frame. Small components write to a journal or raise a counter from
 * their hooks; each engine test builds a scene with them, advances frames and compares the result
 * with an exact expectation. The journals and counters belong to the test and are reached through
 * references or pointers, so they are declared before anything that could still write to them. One
 * further test covers how the log treats lines while it has no sink.
 */
#include "platform/physics2d.h"
#include "platform/render.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using platform::BoxCollider2D;
using platform::Camera;
using platform::Collider2D;
using platform::GameObject;
using platform::Routine;
using platform::Scene;
using platform::Vec2;

namespace {

using Journal = std::vector<std::string>;

// Writes a line for each hook it overrides, so the order of the journal is the order of the
// engine's calls. The journal is held by reference and must outlive the component, whose last note
// comes from OnDestroyed; the tests declare it before the TestWorld, so it is destroyed after it.
class Recorder : public platform::Component {
public:
    Recorder(Journal& journal, std::string prefix)
        : journal_(journal), prefix_(std::move(prefix)) {}
    // Name of a registered scene; while it is empty, no load is requested.
    std::string loadOnSecondFrame;

    void OnCreated() override { Note("created"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnTriggerEnter(Collider2D&) override { Note("trigger enter"); }
    void OnPressed() override { Note("press"); }
    void OnFirstFrame() override {
        Note("first frame");
        // The routine suspends at its first statement and resumes in the next frame, so its note
        // shows where resumed routines fall in the frame order.
        StartRoutine(NextFrameNote());
    }
    void OnFrame() override {
        Note("frame");
        // The request is made in the middle of the second frame, so the journal can show how much
        // of that frame still runs before the scenes change.
        if (++frames_ == 2 && !loadOnSecondFrame.empty()) {
            platform::Scenes().LoadScene(loadOnSecondFrame);
        }
    }
    void OnEndOfFrame() override { Note("end of frame"); }
    void OnGui() override { Note("gui"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    Routine NextFrameNote() {
        co_await platform::NextFrame{};
        Note("routine");
    }
    void Note(const std::string& what) { journal_.push_back(prefix_ + what); }
    Journal& journal_;
    std::string prefix_;
    int frames_ = 0;
};

// Places a tagged camera in front of the origin, so that a press in the middle of the screen can
// be mapped to the objects there.
void AddCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().localPosition = {0, 0, -10};
    camera.AddComponent<Camera>();
}

} // namespace

TEST(Engine, RunsEveryHookInTheFrameOrder) {
    Journal journal;
    TestWorld world;
    world.engine->scenes().Register(
        "B", [&](Scene& scene) { scene.CreateObject("b").AddComponent<Recorder>(journal, "B "); });
    world.Load("A", [&](Scene& scene) {
        AddCamera(scene);
        GameObject& probe = scene.CreateObject("probe");
        // Both colliders sit at the origin and one of them has a body, so the first physics step
        // finds an overlap and reports a trigger enter.
        probe.AddComponent<BoxCollider2D>().hasBody = true;
        probe.AddComponent<Recorder>(journal, "").loadOnSecondFrame = "B";
        scene.CreateObject("area").AddComponent<BoxCollider2D>().isTrigger = true;
    });
    // A frame of 1/60 s is shorter than the physics step of 0.02 s, so the first frame takes no
    // step. The press runs a second frame, and the 0.033 s elapsed by then allow one.
    world.Frames(1);
    world.Press({960, 540});

    // The second frame still gets its end of frame and gui notes after the load was requested;
    // only then is A's recorder destroyed and B's created. The routine started in the first frame
    // resumes after the frame hook of the second.
    const Journal expected = {
        "created", "first frame", "frame",   "end of frame", "gui", "physics",   "trigger enter",
        "press",   "frame",       "routine", "end of frame", "gui", "destroyed", "B created"};
    EXPECT_EQ(journal, expected);
}

TEST(Engine, TakesNoPhysicsStepWhileTimeStandsStill) {
    Journal journal;
    TestWorld world;
    world.Load("A", [&](Scene& scene) {
        scene.CreateObject("probe").AddComponent<Recorder>(journal, "");
    });
    world.engine->time().SetTimeScale(0);
    world.RunSeconds(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics"), 0);
    world.engine->time().SetTimeScale(1);
    // The journal is not cleared in between, so the total of 50 is one second of 0.02 s steps,
    // with nothing made up for the second spent at scale 0.
    world.RunSeconds(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics"), 50);
}

namespace {
class Thrower : public platform::Component {
public:
    int* calls = nullptr;
    void OnFrame() override {
        // Counts before throwing, so the total shows that the hook is called again in later
        // frames.
        ++*calls;
        throw std::runtime_error("boom");
    }
};
class Counter : public platform::Component {
public:
    int* calls = nullptr;
    void OnFrame() override { ++*calls; }
};
} // namespace

TEST(Engine, LogsAnExceptionFromAHookAndGoesOn) {
    TestWorld world;
    int thrown = 0;
    int counted = 0;
    world.Load("A", [&](Scene& scene) {
        GameObject& object = scene.CreateObject("faulty");
        // The thrower is added first, so the counter reaches 3 only if the exception does not end
        // the walk over the object's remaining components.
        object.AddComponent<Thrower>().calls = &thrown;
        object.AddComponent<Counter>().calls = &counted;
    });
    world.Frames(3);
    EXPECT_EQ(thrown, 3);
    EXPECT_EQ(counted, 3);
    EXPECT_TRUE(
        world.Logged("error in frame of (anonymous namespace)::Thrower on \"faulty\": boom"));
}

namespace {
class Spawner : public platform::Component {
public:
    Journal* journal = nullptr;
    void OnFrame() override {
        // Without the flag another object would be created in every frame and the journal would
        // hold more than one life cycle.
        if (!spawned_) {
            spawned_ = true;
            auto& child =
                gameObject().scene().CreateObject("late").AddComponent<Recorder>(*journal, "late ");
            (void)child;
        }
    }

private:
    bool spawned_ = false;
};
} // namespace

TEST(Engine, GivesComponentsCreatedDuringAFrameTheirFirstFrameNextFrame) {
    Journal journal;
    TestWorld world;
    world.Load("A", [&](Scene& scene) {
        scene.CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
    });
    world.Frames(1);
    // OnCreated runs within the spawning frame, but none of the later hooks do, not even end of
    // frame and gui.
    EXPECT_EQ(journal, (Journal{"late created"}));
    world.Frames(1);
    // There is no routine note yet: the routine begun in this frame resumes in the one after it.
    EXPECT_EQ(journal, (Journal{"late created", "late first frame", "late frame",
                                "late end of frame", "late gui"}));
}

TEST(Engine, CreatesComponentsOfAnInactiveObjectWhenItIsFirstActivated) {
    Journal journal;
    TestWorld world;
    GameObject* sleeper = nullptr;
    world.Load("A", [&](Scene& scene) {
        sleeper = &scene.CreateObject("sleeper");
        // Deactivated before the component is added, so the component is at no time active before
        // the test wakes it.
        sleeper->SetActive(false);
        sleeper->AddComponent<Recorder>(journal, "");
    });
    world.Frames(2);
    EXPECT_TRUE(journal.empty());
    sleeper->SetActive(true);
    // No frame runs between the activation and this check, so OnCreated has to be called inside
    // SetActive, while the first frame hook is still to come.
    EXPECT_EQ(journal, (Journal{"created"}));
}

TEST(Log, HandsLinesWrittenBeforeTheFirstSinkToIt) {
    platform::Log log;
    log.Write("early");
    std::vector<std::string> lines;
    log.SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    log.Write("late");
    EXPECT_EQ(lines, (std::vector<std::string>{"early", "late"}));
    // Lines are kept only until the first sink arrives. After this removal a line is lost, and the
    // sink set next receives nothing from the gap.
    log.SetSink({});
    log.Write("dropped");
    log.SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines.size(), 2u);
}

namespace {
class FrameNote : public platform::Component {
public:
    Journal* journal = nullptr;
    void OnFrame() override { journal->push_back(gameObject().name); }
};

// Runs an action in the middle of the frame walk, between "a" and "b".
class MidWalk : public platform::Component {
public:
    std::function<void()> action;
    void OnFrame() override {
        if (action) {
            action();
        }
    }
};

// The creation order is a, mid, b, c, sleeper. When mid acts, a is therefore behind the walk and b
// and c are ahead of it.
struct WalkObjects {
    GameObject* a;
    GameObject* b;
    GameObject* c;
    GameObject* sleeper; // inactive throughout
};

struct WalkCase {
    const char* name;
    // Runs between two frames, while no walk is in progress; may be null.
    std::function<void(WalkObjects&)> before;
    // Runs inside the walk, from mid's OnFrame; may be null, which leaves mid without an action.
    std::function<void(WalkObjects&)> during;
    Journal expected;
};
} // namespace

// The frame walk reaches what is active and enabled as the walk gets to it, in creation order;
// whatever changes behind the walk waits for the next frame.
TEST(Engine, AFrameWalkSeesActivationsAheadOfItAndNotBehindIt) {
    const std::vector<WalkCase> cases{
        {"nothing changes", nullptr, nullptr, {"a", "b", "c"}},
        {"deactivated ahead", nullptr, [](WalkObjects& o) { o.b->SetActive(false); }, {"a", "c"}},
        {"activated ahead",
         [](WalkObjects& o) { o.c->SetActive(false); },
         [](WalkObjects& o) { o.c->SetActive(true); },
         {"a", "b", "c"}},
        {"reactivated behind",
         [](WalkObjects& o) { o.a->SetActive(false); },
         [](WalkObjects& o) { o.a->SetActive(true); },
         {"b", "c"}},
        {"deactivated behind and ahead",
         nullptr,
         [](WalkObjects& o) {
             // Object a has already written its note when this runs, so only c is missing from the
             // expected journal.
             o.a->SetActive(false);
             o.c->SetActive(false);
         },
         {"a", "b"}},
        {"disabled ahead",
         nullptr,
         [](WalkObjects& o) { o.b->GetComponent<FrameNote>()->enabled = false; },
         {"a", "c"}},
        {"destroyed ahead",
         nullptr,
         [](WalkObjects& o) { platform::Scenes().Destroy(*o.b); },
         {"a", "c"}},
        {"moved under an inactive parent",
         nullptr,
         [](WalkObjects& o) { o.b->transform().SetParent(&o.sleeper->transform()); },
         {"a", "c"}},
        {"moved out from under an inactive parent",
         [](WalkObjects& o) { o.c->transform().SetParent(&o.sleeper->transform()); },
         [](WalkObjects& o) { o.c->transform().SetParent(nullptr); },
         {"a", "b", "c"}},
    };
    for (const WalkCase& walkCase : cases) {
        Journal journal;
        TestWorld world;
        WalkObjects objects{};
        MidWalk* mid = nullptr;
        world.Load("A", [&](Scene& scene) {
            auto noted = [&](const char* name) {
                GameObject& object = scene.CreateObject(name);
                object.AddComponent<FrameNote>().journal = &journal;
                return &object;
            };
            objects.a = noted("a");
            mid = &scene.CreateObject("mid").AddComponent<MidWalk>();
            objects.b = noted("b");
            objects.c = noted("c");
            objects.sleeper = &scene.CreateObject("sleeper");
            objects.sleeper->SetActive(false);
        });
        // Gets creation and first-frame work out of the way, so the second frame measures the walk
        // alone. The notes of this frame are cleared before then.
        world.Frames(1);
        if (walkCase.before) {
            walkCase.before(objects);
        }
        journal.clear();
        if (walkCase.during) {
            // Captures by reference, which holds because the action runs only in the Frames call
            // below, while objects and walkCase still exist.
            mid->action = [&] {
                walkCase.during(objects);
            };
        }
        world.Frames(1);
        EXPECT_EQ(journal, walkCase.expected) << walkCase.name;
    }
}

TEST(Engine, AnObjectActivatedAgainKeepsItsPlaceInCreationOrder) {
    Journal journal;
    TestWorld world;
    std::vector<GameObject*> objects;
    world.Load("A", [&](Scene& scene) {
        for (const char* name : {"a", "b", "c", "d"}) {
            objects.push_back(&scene.CreateObject(name));
            objects.back()->AddComponent<FrameNote>().journal = &journal;
        }
    });
    world.Frames(1);
    objects[2]->SetActive(false);
    objects[0]->SetActive(false);
    world.Frames(1);
    // The two come back in the order c, a. If activation put an object at the end of the walk, the
    // journal would read b, d, c, a.
    objects[2]->SetActive(true);
    objects[0]->SetActive(true);
    journal.clear();
    world.Frames(1);
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "d"}));
}
