#include "support/TestWorld.h"

#include <gtest/gtest.h>

using platform::GameObject;
using platform::Scene;
using platform::Vec3;
using platform::Weak;

namespace {
class Marker : public platform::Component {};

void OneObject(Scene& scene, const char* name) {
    scene.CreateObject(name).AddComponent<Marker>();
}
} // namespace

TEST(SceneManager, LoadsARequestedSceneOnlyAfterTheFrame) {
    TestWorld world;
    auto& scenes = world.engine->scenes();
    scenes.Register("B", [](Scene& s) { OneObject(s, "b"); });
    world.Load("A", [](Scene& s) { OneObject(s, "a"); });
    scenes.LoadScene("B");
    EXPECT_EQ(scenes.activeScene()->name(), "A");
    EXPECT_NE(scenes.Find("a"), nullptr);
    world.Frames(1);
    EXPECT_EQ(scenes.activeScene()->name(), "B");
    EXPECT_EQ(scenes.Find("a"), nullptr);
    EXPECT_NE(scenes.Find("b"), nullptr);
}

TEST(SceneManager, LaterRequestInTheSameFrameWins) {
    TestWorld world;
    auto& scenes = world.engine->scenes();
    scenes.Register("B", [](Scene& s) { OneObject(s, "b"); });
    scenes.Register("C", [](Scene& s) { OneObject(s, "c"); });
    world.Load("A", [](Scene& s) { OneObject(s, "a"); });
    scenes.LoadScene("B");
    scenes.LoadScene("C");
    world.Frames(1);
    EXPECT_EQ(scenes.activeScene()->name(), "C");
}

TEST(SceneManager, UnknownSceneIsLoggedAndTheCurrentStays) {
    TestWorld world;
    auto& scenes = world.engine->scenes();
    world.Load("A", [](Scene& s) { OneObject(s, "a"); });
    scenes.LoadScene("Nowhere");
    world.Frames(1);
    EXPECT_EQ(scenes.activeScene()->name(), "A");
    EXPECT_TRUE(world.Logged("scene \"Nowhere\" is not registered; staying in \"A\""));
}

TEST(SceneManager, PersistentObjectsSurviveLoadsAndOthersReadAsGone) {
    TestWorld world;
    auto& scenes = world.engine->scenes();
    Weak<GameObject> keeper;
    Weak<GameObject> child;
    Weak<GameObject> visitor;
    scenes.Register("B", [](Scene& s) { OneObject(s, "b"); });
    world.Load("A", [&](Scene& s) {
        GameObject& root = s.CreateObject("keeper");
        child = &s.CreateObject("child", &root);
        keeper = &root;
        visitor = &s.CreateObject("visitor");
    });
    scenes.DontDestroyOnLoad(*child.get());
    scenes.LoadScene("B");
    world.Frames(1);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(child);
    EXPECT_FALSE(visitor);
    EXPECT_EQ(scenes.Find("keeper/child"), child.get());
}

TEST(SceneManager, FindsActiveObjectsOnly) {
    TestWorld world;
    auto& scenes = world.engine->scenes();
    GameObject* parent = nullptr;
    world.Load("A", [&](Scene& s) {
        parent = &s.CreateObject("parent");
        GameObject& child = s.CreateObject("child", parent);
        child.tag = "Interactable";
        child.AddComponent<Marker>();
    });
    EXPECT_NE(scenes.Find("child"), nullptr);
    EXPECT_NE(scenes.FindWithTag("Interactable"), nullptr);
    EXPECT_NE(scenes.FindObjectOfType<Marker>(), nullptr);
    parent->SetActive(false);
    EXPECT_EQ(scenes.Find("child"), nullptr);
    EXPECT_EQ(scenes.FindWithTag("Interactable"), nullptr);
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(parent->transform().Find("child"), nullptr);
}

TEST(Transform, DerivesWorldPositionThroughParentScale) {
    TestWorld world;
    GameObject* child = nullptr;
    world.Load("A", [&](Scene& s) {
        GameObject& parent = s.CreateObject("parent");
        parent.transform().localPosition = {1, 2, 0};
        parent.transform().localScale = {2, 3, 1};
        child = &s.CreateObject("child", &parent);
        child->transform().localPosition = {1, 1, 0};
    });
    EXPECT_EQ(child->transform().position(), (Vec3{3, 5, 0}));
    child->transform().SetPosition({5, 8, 0});
    EXPECT_EQ(child->transform().localPosition, (Vec3{2, 2, 0}));
    EXPECT_EQ(child->transform().lossyScale(), (Vec3{2, 3, 1}));
}

TEST(LayerTable, NamesAndNumbersAgree) {
    platform::LayerTable layers;
    layers.Define(8, "Floor");
    EXPECT_EQ(layers.NumberOf("Floor"), 8);
    EXPECT_EQ(layers.NameOf(8), "Floor");
    EXPECT_EQ(layers.NumberOf("Ignore Raycast"), 2);
    EXPECT_EQ(layers.NumberOf("Missing"), -1);
    EXPECT_EQ(layers.NumberOf(""), -1);
    EXPECT_EQ(layers.NameOf(40), "");
}

TEST(SceneManager, DestroysATreeThatSpansThePersistentSetAndTheScene) {
    TestWorld world;
    auto& scenes = world.engine->scenes();
    GameObject* keeper = nullptr;
    world.Load("A", [&](Scene& s) { keeper = &s.CreateObject("keeper"); });
    scenes.DontDestroyOnLoad(*keeper);
    GameObject& visitor = scenes.activeScene()->CreateObject("visitor", keeper);
    Weak<GameObject> visitorHandle = &visitor;
    scenes.Destroy(*keeper);
    world.Frames(1);
    EXPECT_FALSE(visitorHandle);
    EXPECT_EQ(scenes.Find("keeper"), nullptr);
}
