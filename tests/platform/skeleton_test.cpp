/*
 * Exercises slot lookup and slot edits on a skeleton component. Before each test the fixture
 * builds a scene with one object and two slots, then subscribes to the slot-change signal, whose
 * handler appends one line of text per report to a shared list. The tests edit slots by name and
 * compare the return value, the stored slot and that list.
 */
#include "platform/skeleton.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct SkeletonTest : ::testing::Test {
    TestWorld world;
    platform::SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> changes;
    platform::Subscription changed;

    void SetUp() override {
        world.Load("Skeleton", [this](platform::Scene& scene) {
            skeleton = &scene.CreateObject("Character").AddComponent<platform::SkeletonAnimation>();
            skeleton->AddSlot({"HandLeft", "HandLeft", {0.5f, 0.25f, 1, 1}});
            skeleton->AddSlot({"BackPack", "BackPack", {}});
        });
        // Subscribed after the load, so the list holds what the test body causes and not the
        // adding of the slots.
        changed = platform::SkeletonAnimation::SlotChanged.Subscribe(
            [this](const platform::SkeletonAnimation&, const platform::SkeletonSlot& slot) {
                changes.push_back(slot.name + " " + slot.attachment + " " +
                                  std::to_string(slot.color.a));
            });
    }
};

} // namespace

TEST_F(SkeletonTest, AttachmentAndColourChangeByTheSlotsName) {
    EXPECT_TRUE(skeleton->SetAttachment("HandLeft", "backhanduvlight"));
    EXPECT_TRUE(skeleton->SetColor("BackPack", {1, 1, 1, 0}));
    EXPECT_EQ(skeleton->FindSlot("HandLeft")->attachment, "backhanduvlight");
    EXPECT_EQ(skeleton->FindSlot("BackPack")->color, (platform::Color{1, 1, 1, 0}));
    // std::to_string prints six decimals, so alpha 1 reads "1.000000". Comparing the whole list
    // also pins one report per edit, in call order.
    EXPECT_EQ(changes, (std::vector<std::string>{"HandLeft backhanduvlight 1.000000",
                                                 "BackPack BackPack 0.000000"}));
}

TEST_F(SkeletonTest, SettingTheSameValueAgainReportsNoChange) {
    skeleton->SetAttachment("HandLeft", "HandLeft");
    skeleton->SetColor("HandLeft", {0.5f, 0.25f, 1, 1});
    EXPECT_TRUE(changes.empty());
}

TEST_F(SkeletonTest, AnUnknownSlotIsNotFoundAndChangesNothing) {
    EXPECT_EQ(skeleton->FindSlot("Rope"), nullptr);
    EXPECT_FALSE(skeleton->SetAttachment("Rope", "Cut"));
    EXPECT_FALSE(skeleton->SetColor("Rope", {}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(SkeletonTest, ASecondSlotOfTheSameNameIsIgnored) {
    skeleton->AddSlot({"HandLeft", "Other", {}});
    // Still two slots: the repeated name is neither appended nor merged into the first.
    ASSERT_EQ(skeleton->slots().size(), 2u);
    EXPECT_EQ(skeleton->FindSlot("HandLeft")->attachment, "HandLeft");
}
