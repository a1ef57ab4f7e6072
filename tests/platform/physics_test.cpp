/*
 * Checks ray casts, point queries, contact reports and camera conversion against positions that
 * can be worked out by hand. The ray tests share a fixture of two boxes and a circle; the contact
 * tests move colliders between physics steps and compare what the components were told, and in
 * which order. The last test compares the engine's contact pass with a plain loop over all pairs
 * in a crowded random scene. Physics steps are 0.02 s apart and frames 1/60 s, so the number of
 * steps in a batch of frames varies.
 */
#include "platform/physics2d.h"
#include "platform/render.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::Collider2D;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

std::vector<std::string> Names(const std::vector<platform::RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) {
        names.push_back(hit.gameObject().name);
    }
    return names;
}

// Creates an unrotated box centred on the given position, so its edges lie half the size away on
// each side.
BoxCollider2D& Box(Scene& s, const char* name, Vec2 at, Vec2 size) {
    GameObject& object = s.CreateObject(name);
    object.transform().localPosition = platform::Vec3(at);
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = size;
    return box;
}

struct PhysicsTest : ::testing::Test {
    TestWorld world;
    BoxCollider2D* far = nullptr;
    BoxCollider2D* near = nullptr;
    CircleCollider2D* circle = nullptr;
    void SetUp() override {
        world.Load("A", [this](Scene& s) {
            // Created before the nearer box, so a result in creation order would fail the
            // nearest-first test. The boxes span x from 9 to 11 and from 3 to 5, and the circle
            // spans y from 4 to 6.
            far = &Box(s, "far", {10, 0}, {2, 2});
            near = &Box(s, "near", {4, 0}, {2, 2});
            GameObject& round = s.CreateObject("round");
            round.transform().localPosition = {0, 5, 0};
            circle = &round.AddComponent<CircleCollider2D>();
            circle->radius = 1;
        });
    }
};

} // namespace

TEST_F(PhysicsTest, RayHitsComeNearestFirst) {
    auto hits = platform::Physics().RaycastAll({0, 0}, {1, 0});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "far"}));
    // The box centred at x 4 is 2 wide, so the ray from the origin enters it at x 3.
    EXPECT_FLOAT_EQ(hits[0].distance, 3);
    EXPECT_FLOAT_EQ(hits[0].point.x, 3);
}

TEST_F(PhysicsTest, RayStartingInsideAColliderHitsItAtDistanceZero) {
    // The origin is the centre of the near box. The box must be listed, at distance 0, and must
    // not hide the far one behind it.
    auto hits = platform::Physics().RaycastAll({4, 0}, {1, 0});
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "far"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    EXPECT_EQ(Names(platform::Physics().RaycastAll({0, 5}, {0, 1})),
              (std::vector<std::string>{"round"}));
}

TEST_F(PhysicsTest, RaysStopAtTheirDistanceAndMissWhatLiesBeside) {
    // The near box begins at distance 3 and the far one at 9, so a length of 5 reaches only the
    // first.
    EXPECT_EQ(Names(platform::Physics().RaycastAll({0, 0}, {1, 0}, 5)),
              (std::vector<std::string>{"near"}));
    EXPECT_TRUE(platform::Physics().RaycastAll({0, 0}, {-1, 0}).empty());
    EXPECT_EQ(Names(platform::Physics().RaycastAll({0, 2}, {0, 1})),
              (std::vector<std::string>{"round"}));
}

TEST_F(PhysicsTest, ZeroDirectionQueriesThePoint) {
    EXPECT_EQ(Names(platform::Physics().RaycastAll({4.5f, 0.5f}, {})),
              (std::vector<std::string>{"near"}));
    // This point is about 0.71 from the circle's centre, inside its radius of 1. The next one, at
    // about 1.27, lies in the circle's bounding square but outside the circle.
    EXPECT_EQ(Names(platform::Physics().RaycastAll({0.5f, 5.5f}, {})),
              (std::vector<std::string>{"round"}));
    EXPECT_TRUE(platform::Physics().RaycastAll({0.9f, 5.9f}, {}).empty());
}

TEST_F(PhysicsTest, SkipsInactiveDisabledAndIgnoredColliders) {
    // One box is ruled out through its object and the other through its own component, so the ray
    // along both finds nothing.
    near->gameObject().SetActive(false);
    far->enabled = false;
    EXPECT_TRUE(platform::Physics().RaycastAll({0, 0}, {1, 0}).empty());
    circle->gameObject().layer = platform::LayerTable::kIgnoreRaycast;
    EXPECT_TRUE(platform::Physics().OverlapPointAll({0, 5}).empty());
    // The default mask leaves the ignore layer out; a mask with all bits set brings the circle
    // back, which shows that only its layer hid it.
    EXPECT_EQ(platform::Physics().OverlapPointAll({0, 5}, ~0).size(), 1u);
}

TEST_F(PhysicsTest, ASingleColliderRayTestAgreesWithTheFullCast) {
    // Several rays end exactly on an edge or just short of it: length 3 reaches the near box and
    // 2.9 does not, length 4 upwards reaches the circle and 3.9 does not. Others have no
    // direction, come from above or start beyond the far box.
    const struct {
        Vec2 origin, direction;
        float distance;
    } rays[] = {
        {{0, 0}, {1, 0}, 20}, {{0, 0}, {1, 0}, 2.9f}, {{0, 0}, {1, 0}, 3},  {{4, 0}, {0, 0}, 1},
        {{0, 0}, {0, 1}, 4},  {{0, 0}, {0, 1}, 3.9f}, {{0, 9}, {0, -1}, 3}, {{12, 0}, {1, 0}, 5},
    };
    for (const auto& ray : rays) {
        const auto hits = platform::Physics().RaycastAll(ray.origin, ray.direction, ray.distance);
        for (const Collider2D* collider : std::vector<const Collider2D*>{far, near, circle}) {
            // The full cast is the reference: the single test must say yes for exactly the
            // colliders the cast lists, misses included.
            const bool listed = std::any_of(hits.begin(), hits.end(), [collider](const auto& h) {
                return h.collider == collider;
            });
            EXPECT_EQ(
                platform::Physics().RaycastHits(*collider, ray.origin, ray.direction, ray.distance),
                listed)
                << collider->gameObject().name << " from " << ray.origin.x << ", " << ray.origin.y;
        }
    }
    near->gameObject().layer = platform::LayerTable::kIgnoreRaycast;
    // The same ray would reach the box at distance 3, so only the layer can make this false.
    EXPECT_FALSE(platform::Physics().RaycastHits(*near, {0, 0}, {1, 0}, 20));
}

TEST_F(PhysicsTest, ScaleGrowsTheShapes) {
    near->gameObject().transform().localScale = {3, 1, 1};
    // Three times the width makes the box span x from 1 to 7, so 6.5 is inside although the
    // unscaled box ends at 5.
    EXPECT_FALSE(platform::Physics().OverlapPointAll({6.5f, 0}).empty());
    circle->gameObject().transform().localScale = {1, 2, 1};
    // A y scale of 2 lets the circle reach from y 5 up to 7, past the unscaled top at 6.
    EXPECT_FALSE(platform::Physics().OverlapPointAll({0, 6.9f}).empty());
}

namespace {
// Keeps contacts as text in the order of the calls, with separate words for triggers and
// collisions so that a mix-up between the two shows.
class ContactLog : public platform::Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider2D& other) override {
        events.push_back("enter " + other.gameObject().name);
    }
    void OnTriggerStay(Collider2D& other) override {
        events.push_back("stay " + other.gameObject().name);
    }
    void OnTriggerExit(Collider2D& other) override {
        events.push_back("exit " + other.gameObject().name);
    }
    void OnCollisionStay(Collider2D& other) override {
        events.push_back("touch " + other.gameObject().name);
    }
    void OnCollisionExit(Collider2D& other) override {
        events.push_back("part " + other.gameObject().name);
    }
};
} // namespace

TEST(Contacts, ReportEnterStayAndExitOfTriggersAndCollisions) {
    TestWorld world;
    GameObject* feet = nullptr;
    ContactLog* log = nullptr;
    world.Load("A", [&](Scene& s) {
        feet = &s.CreateObject("feet");
        // The body makes this collider report; the sensor and the wall have none, so their
        // contacts depend on the feet.
        feet->AddComponent<CircleCollider2D>().hasBody = true;
        log = &feet->AddComponent<ContactLog>();
        Box(s, "sensor", {0, 0}, {1, 1}).isTrigger = true;
        Box(s, "wall", {5, 0}, {1, 1});
        Box(s, "floor", {20, 0}, {1, 1}); // two static colliders never report
        Box(s, "floor2", {20, 0}, {1, 1});
    });
    world.Frames(3); // physics steps at 0.02 and 0.04
    // Set directly between steps, so the next step finds the sensor left and the wall reached at
    // once.
    feet->transform().localPosition = {5, 0, 0};
    world.Frames(2); // steps at 0.06 and 0.08
    feet->transform().localPosition = {10, 0, 0};
    world.Frames(2); // step at 0.10
    // Within a step, contacts that go on come before those that ended.
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter sensor", "stay sensor", "touch wall",
                                                     "exit sensor", "touch wall", "part wall"}));
}

TEST(Contacts, AColliderScaledToNothingIsNeitherTouchedNorHit) {
    TestWorld world;
    GameObject* feet = nullptr;
    ContactLog* log = nullptr;
    GameObject* wall = nullptr;
    world.Load("A", [&](Scene& s) {
        feet = &s.CreateObject("feet");
        feet->AddComponent<CircleCollider2D>().hasBody = true;
        log = &feet->AddComponent<ContactLog>();
        wall = &Box(s, "wall", {5, 0}, {1, 1}).gameObject();
    });
    // The wall keeps its position and its active state, so the lack of extent is the only reason
    // for the empty results below.
    wall->transform().localScale = platform::Vec3::Zero();
    EXPECT_TRUE(platform::Physics().OverlapPointAll({5, 0}).empty());
    // The ray starts at x 2, beyond the feet at the origin, so the wall is the only collider in
    // its path.
    EXPECT_TRUE(platform::Physics().RaycastAll({2, 0}, {1, 0}).empty());
    feet->transform().localPosition = {5, 0, 0};
    world.Frames(3);
    EXPECT_TRUE(log->events.empty());
    // The feet still stand on the wall's position, so restoring the scale is enough for the next
    // step to report a contact.
    wall->transform().localScale = platform::Vec3::One();
    world.Frames(2);
    EXPECT_EQ(log->events.front(), "touch wall");
}

TEST(Camera, ConvertsBetweenScreenAndWorld) {
    TestWorld world;
    // Fixes the aspect at 16:9, on which the expected corner depends.
    world.engine->input().SetScreenSize(1920, 1080);
    platform::Camera* camera = nullptr;
    world.Load("A", [&](Scene& s) {
        GameObject& object = s.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().localPosition = {2, 1, -10};
        camera = &object.AddComponent<platform::Camera>();
    });
    ASSERT_EQ(platform::Camera::main(), camera);
    // The middle of the screen maps to the camera's own position, including its z of -10.
    EXPECT_EQ(camera->ScreenToWorldPoint({960, 540}), (platform::Vec3{2, 1, -10}));
    const platform::Vec3 corner = camera->ScreenToWorldPoint({1920, 1080});
    // The view reaches 5 units up from the camera's centre and 5 * 16 / 9, about 8.89, to the
    // right. The top right corner is therefore near (10.89, 6).
    EXPECT_NEAR(corner.x, 2 + 5 * 16.0f / 9, 1e-4);
    EXPECT_NEAR(corner.y, 6, 1e-4);
    // A round trip: the point goes to the screen and back, and x and y must return within the
    // tolerance. The z is not compared.
    const Vec2 back = camera->WorldToScreenPoint({-1, 3, 0});
    const platform::Vec3 again = camera->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, -1, 1e-4);
    EXPECT_NEAR(again.y, 3, 1e-4);
}

namespace {
// Writes every contact of its object into one shared log, as "self other".
class SharedContactLog : public platform::Component {
public:
    std::vector<std::string>* log = nullptr;
    // Enter and stay write the same line, so a trigger pair gives one line per object in each
    // step, whether the contact is new or goes on. Exits are not noted, as the pair is then no
    // longer overlapping.
    void OnTriggerEnter(Collider2D& other) override { Note(other); }
    void OnTriggerStay(Collider2D& other) override { Note(other); }
    void OnCollisionStay(Collider2D& other) override { Note(other); }

private:
    void Note(const Collider2D& other) {
        log->push_back(gameObject().name + " " + other.gameObject().name);
    }
};
} // namespace

// Shapes on a half-unit grid, so many pairs touch exactly at an edge; bodies move each step.
TEST(Contacts, EveryStepReportsThePairsATestOfAllPairsFindsInTheirOrder) {
    TestWorld world;
    std::vector<std::string> log;
    std::vector<Collider2D*> colliders;
    // A fixed seed, so a failing step can be run again with the same scene.
    std::mt19937 random(7);
    // Takes its bounds in half units and returns units: half(-12, 12) gives -6 to 6 in steps of
    // 0.5.
    auto half = [&random](int low, int high) {
        return 0.5f * static_cast<float>(std::uniform_int_distribution<int>(low, high)(random));
    };
    world.Load("A", [&](Scene& s) {
        GameObject& scaled = s.CreateObject("scaled");
        // Every seventh object hangs under this parent, so the uneven scale applies to the
        // positions and shapes of some colliders and not to others.
        scaled.transform().localScale = {2, 0.5f, 1};
        for (int i = 0; i < 80; ++i) {
            GameObject& object =
                s.CreateObject("c" + std::to_string(i), i % 7 == 0 ? &scaled : nullptr);
            object.transform().localPosition = {half(-12, 12), half(-4, 4), 0};
            Collider2D* collider = nullptr;
            if (i % 3 == 0) {
                auto& circle = object.AddComponent<CircleCollider2D>();
                // Gives radii of 0.25, 0.5, 0.75 or 1.
                circle.radius = half(1, 4) / 2;
                collider = &circle;
            } else {
                auto& box = object.AddComponent<BoxCollider2D>();
                box.size = {half(1, 6), half(1, 6)};
                collider = &box;
            }
            // The remainders by 3, 4, 5 and 7 are independent of each other, so shape, body,
            // trigger and parent occur in mixed combinations.
            collider->hasBody = i % 4 == 0;
            collider->isTrigger = i % 5 == 0;
            object.AddComponent<SharedContactLog>().log = &log;
            colliders.push_back(collider);
        }
        // One collider without extent and one inactive stay in the list, so the contact pass has
        // to leave out both kinds.
        colliders[10]->gameObject().transform().localScale = platform::Vec3::Zero();
        colliders[20]->gameObject().SetActive(false);
    });
    world.Frames(1);
    std::size_t pairs = 0;
    for (int step = 0; step < 20; ++step) {
        for (Collider2D* collider : colliders) {
            if (collider->hasBody) {
                // The position is local, so for children of the scaled object it spreads over
                // twice the width and half the height in the world.
                collider->gameObject().transform().localPosition = {half(-12, 12), half(-4, 4), 0};
            }
        }
        std::vector<std::string> expected;
        // The order matters as much as the content: pairs go by creation index with the lower one
        // first, and each pair is written from both sides, the earlier object first.
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                Collider2D& a = *colliders[i];
                Collider2D& b = *colliders[j];
                // At least one side needs a body, and both must be active, enabled and have an
                // extent, before the overlap itself counts.
                if ((a.hasBody || b.hasBody) && a.isActiveAndEnabled() && b.isActiveAndEnabled() &&
                    a.HasExtent() && b.HasExtent() && a.Overlaps(b)) {
                    expected.push_back(a.gameObject().name + " " + b.gameObject().name);
                    expected.push_back(b.gameObject().name + " " + a.gameObject().name);
                }
            }
        }
        log.clear();
        // Called directly, so exactly one contact pass follows each move, without any dependence
        // on frame time.
        platform::Physics().UpdateContacts();
        // Stops at the first step that differs, since later steps would only repeat the mismatch.
        ASSERT_EQ(log, expected) << "step " << step;
        // Each pair wrote two lines, hence the half.
        pairs += expected.size() / 2;
    }
    EXPECT_GT(pairs, 100u); // the scene is crowded enough to test the sweep
}
