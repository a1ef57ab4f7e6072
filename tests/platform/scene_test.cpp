/*
 * Checks how scenes are replaced, how objects are found and destroyed, and how transforms and
 * layers compute their answers. Loads and destruction take effect in two steps: a call records the
 * request and a later frame carries it out, so many tests look both before and after one. Lookups
 * have to agree with that state at every point, which the tag table tests by applying one change
 * to a fresh scene in each row. Weak handles are used where an object may be gone by the time it
 * is checked.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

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
    // This merely files the request. Scene "A" and its objects must stay usable until the frame is
    // over.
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
    // The first request is replaced and not queued, so "B" does not become the active scene after
    // the frame.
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
    // Weak handles turn false once the object is freed, where a raw pointer would dangle after the
    // load.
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
    // The call names the child, yet its root survives as well: the whole tree is kept, and the
    // path "keeper/child" still leads to the same object.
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
        child.SetTag("Interactable");
        child.AddComponent<Marker>();
    });
    EXPECT_NE(scenes.Find("child"), nullptr);
    EXPECT_NE(scenes.FindWithTag("Interactable"), nullptr);
    EXPECT_NE(scenes.FindObjectOfType<Marker>(), nullptr);
    // Just the parent is switched off, so the child has to be hidden through it from all three
    // kinds of lookup.
    parent->SetActive(false);
    EXPECT_EQ(scenes.Find("child"), nullptr);
    EXPECT_EQ(scenes.FindWithTag("Interactable"), nullptr);
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(), nullptr);
    // A search from a transform is not limited to active objects, unlike the lookups of the
    // manager.
    EXPECT_NE(parent->transform().Find("child"), nullptr);
}

TEST(SceneManager, FindAllListsEveryActiveObjectOfTheNameInTheOrderFindLooks) {
    TestWorld world;
    auto& scenes = world.engine->scenes();
    GameObject* first = nullptr;
    GameObject* hidden = nullptr;
    GameObject* below = nullptr;
    world.Load("A", [&](Scene& s) {
        first = &s.CreateObject("item");
        hidden = &s.CreateObject("item");
        // The inner call creates "menu" first, as its address is the parent argument of the new
        // "item".
        below = &s.CreateObject("item", &s.CreateObject("menu"));
    });
    hidden->SetActive(false);
    // The hidden object is skipped, and the nested one matches by its bare name. A path narrows
    // the search to the item below "menu".
    EXPECT_EQ(scenes.FindAll("item"), (std::vector<GameObject*>{first, below}));
    EXPECT_EQ(scenes.FindAll("menu/item"), (std::vector<GameObject*>{below}));
    EXPECT_TRUE(scenes.FindAll("nothing").empty());
    EXPECT_EQ(scenes.Find("item"), first);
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
    // Each axis is parent position plus parent scale times local position: 1 + 2 * 1 = 3 and 2 + 3
    // * 1 = 5. SetPosition goes the other way: (5 - 1) / 2 = 2 and (8 - 2) / 3 = 2.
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
    // This layer is known without a Define, so a new table does not start out blank. A name that
    // is not in the table gives -1.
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
    // The parent is in the persistent set while the child is created through the active scene, so
    // destroying the parent has to reach across both containers.
    GameObject& visitor = scenes.activeScene()->CreateObject("visitor", keeper);
    Weak<GameObject> visitorHandle = &visitor;
    scenes.Destroy(*keeper);
    world.Frames(1);
    EXPECT_FALSE(visitorHandle);
    EXPECT_EQ(scenes.Find("keeper"), nullptr);
}

namespace {
// A scene of a, holder, e (holder's child), b and c, in that order; a, e and c carry the tag
// "Key".
struct TaggedScene {
    TestWorld world;
    GameObject* a = nullptr;
    GameObject* holder = nullptr;
    GameObject* e = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;

    TaggedScene() {
        // The raw pointers stay usable until a frame or a load frees the objects, so a change must
        // not touch an object after that.
        world.Load("A", [this](Scene& s) {
            a = &s.CreateObject("a");
            holder = &s.CreateObject("holder");
            e = &s.CreateObject("e", holder);
            b = &s.CreateObject("b");
            c = &s.CreateObject("c");
            // The tagged objects sit between untagged ones and at two depths, so an expected list
            // shows both the filter and the order.
            for (GameObject* keyed : {a, e, c}) {
                keyed->SetTag("Key");
            }
        });
    }
    platform::SceneManager& scenes() const { return world.engine->scenes(); }
};

// Names can be compared with the literals of the table, and a mismatch prints in readable form.
std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* object : objects) {
        names.push_back(object->name);
    }
    return names;
}

// One change to a fresh TaggedScene, with the names that a search for "Key" must then return, in
// order.
struct TagLookupCase {
    const char* what;
    void (*change)(TaggedScene&);
    std::vector<std::string> found;
};

// The persistent set is listed first, in order of arrival, then the scene in creation order with
// children right after their parent. The holder has no tag, so hiding or destroying it removes
// just "e", which sits below it. The rows that destroy something without running a frame require
// the object to drop out at once, before it is freed.
const TagLookupCase kTagLookupCases[] = {
    {"nothing changed", [](TaggedScene&) {}, {"a", "e", "c"}},
    {"inactive object", [](TaggedScene& t) { t.a->SetActive(false); }, {"e", "c"}},
    {"inactive parent", [](TaggedScene& t) { t.holder->SetActive(false); }, {"a", "c"}},
    {"parent active again",
     [](TaggedScene& t) {
         // Both switches happen without a lookup in between, and the child has to be found again
         // in its old place.
         t.holder->SetActive(false);
         t.holder->SetActive(true);
     },
     {"a", "e", "c"}},
    {"destroyed this frame", [](TaggedScene& t) { t.scenes().Destroy(*t.a); }, {"e", "c"}},
    {"parent destroyed this frame",
     [](TaggedScene& t) { t.scenes().Destroy(*t.holder); },
     {"a", "c"}},
    {"destroyed and freed",
     [](TaggedScene& t) {
         // The frame frees the object, so the search must not return a pointer to it from an
         // earlier state.
         t.scenes().Destroy(*t.c);
         t.world.Frames(1);
     },
     {"a", "e"}},
    {"re-tagged away", [](TaggedScene& t) { t.e->SetTag("Other"); }, {"a", "c"}},
    {"re-tagged in keeps creation order",
     [](TaggedScene& t) { t.b->SetTag("Key"); },
     {"a", "e", "b", "c"}},
    {"re-tagged away and back",
     [](TaggedScene& t) {
         // Losing and regaining the tag must not send the object to the end: "a" stays first
         // because creation order counts, not the order of tagging.
         t.a->SetTag("Other");
         t.a->SetTag("Key");
     },
     {"a", "e", "c"}},
    {"every one re-tagged",
     [](TaggedScene& t) {
         for (GameObject* keyed : {t.a, t.e, t.c}) {
             keyed->SetTag("Untagged");
         }
     },
     {}},
    {"moved to the persistent set",
     [](TaggedScene& t) { t.scenes().DontDestroyOnLoad(*t.c); },
     {"c", "a", "e"}},
    {"moved in the order of moving",
     [](TaggedScene& t) {
         // "c" arrives before "a", so it comes first in the persistent set although it was created
         // later. "e" stays in the scene and therefore follows both.
         t.scenes().DontDestroyOnLoad(*t.c);
         t.scenes().DontDestroyOnLoad(*t.a);
     },
     {"c", "a", "e"}},
    {"a child moves with its root",
     [](TaggedScene& t) { t.scenes().DontDestroyOnLoad(*t.e); },
     {"e", "a", "c"}},
    {"created late in the persistent set",
     [](TaggedScene& t) { t.scenes().persistentScene().CreateObject("p").SetTag("Key"); },
     {"p", "a", "e", "c"}},
    {"created late in the scene",
     [](TaggedScene& t) { t.scenes().activeScene()->CreateObject("g").SetTag("Key"); },
     {"a", "e", "c", "g"}},
    {"persistent ones survive a load, before the new scene's",
     [](TaggedScene& t) {
         // The load drops "a" and "e" with the old scene, while "c" has already left it. The new
         // object "f" comes after the persistent one.
         t.scenes().DontDestroyOnLoad(*t.c);
         t.world.Load("B", [](Scene& s) { s.CreateObject("f").SetTag("Key"); });
     },
     {"c", "f"}},
};
} // namespace

TEST(SceneManager, FindsTaggedObjectsActiveAndAlivePersistentFirstInCreationOrder) {
    for (const TagLookupCase& row : kTagLookupCases) {
        SCOPED_TRACE(row.what);
        // The changes destroy and move objects, so each row needs a scene of its own.
        TaggedScene tagged;
        row.change(tagged);
        EXPECT_EQ(NamesOf(tagged.scenes().FindGameObjectsWithTag("Key")), row.found);
        const GameObject* first = tagged.scenes().FindWithTag("Key");
        // The single lookup has to agree with the head of the full list. A null result is mapped
        // to an empty name, so rows that expect no object can use the same comparison.
        EXPECT_EQ(first != nullptr ? first->name : "", row.found.empty() ? "" : row.found.front());
    }
}
