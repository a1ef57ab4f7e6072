#include "platform/physics2d.h"
#include "platform/render.h"
#include "support/TestWorld.h"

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

class Recorder : public platform::Component {
public:
    Recorder(Journal& journal, std::string prefix)
        : journal_(journal), prefix_(std::move(prefix)) {}
    std::string loadOnSecondFrame;

    void OnCreated() override { Note("created"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnTriggerEnter(Collider2D&) override { Note("trigger enter"); }
    void OnPressed() override { Note("press"); }
    void OnFirstFrame() override {
        Note("first frame");
        StartRoutine(NextFrameNote());
    }
    void OnFrame() override {
        Note("frame");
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
        probe.AddComponent<BoxCollider2D>().hasBody = true;
        probe.AddComponent<Recorder>(journal, "").loadOnSecondFrame = "B";
        scene.CreateObject("area").AddComponent<BoxCollider2D>().isTrigger = true;
    });
    world.Frames(1);
    world.Press({960, 540});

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
    world.RunSeconds(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics"), 50);
}

namespace {
class Thrower : public platform::Component {
public:
    int* calls = nullptr;
    void OnFrame() override {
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
    EXPECT_EQ(journal, (Journal{"late created"}));
    world.Frames(1);
    EXPECT_EQ(journal, (Journal{"late created", "late first frame", "late frame",
                                "late end of frame", "late gui"}));
}

TEST(Engine, CreatesComponentsOfAnInactiveObjectWhenItIsFirstActivated) {
    Journal journal;
    TestWorld world;
    GameObject* sleeper = nullptr;
    world.Load("A", [&](Scene& scene) {
        sleeper = &scene.CreateObject("sleeper");
        sleeper->SetActive(false);
        sleeper->AddComponent<Recorder>(journal, "");
    });
    world.Frames(2);
    EXPECT_TRUE(journal.empty());
    sleeper->SetActive(true);
    EXPECT_EQ(journal, (Journal{"created"}));
}

TEST(Log, HandsLinesWrittenBeforeTheFirstSinkToIt) {
    platform::Log log;
    log.Write("early");
    std::vector<std::string> lines;
    log.SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    log.Write("late");
    EXPECT_EQ(lines, (std::vector<std::string>{"early", "late"}));
    log.SetSink({});
    log.Write("dropped");
    log.SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines.size(), 2u);
}
