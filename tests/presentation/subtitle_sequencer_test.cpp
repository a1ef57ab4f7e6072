/*
 * Checks the timing and replacement rules of subtitle sequences, frame by frame. A request does
 * not show its first line at once; the line appears at the end of the next frame, each line stays
 * for its time, and one end event follows the last. The fixture listens to both controller events
 * and notes the lines shown and the game time of each end, which the tests compare with the moment
 * of the request. Skippable and non-skippable sequences differ in how they react to hiding and
 * replacement. Portrait lookup is tested separately at the end.
 */
#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "presentation/CharacterRepository.h"
#include "support/GameWorld.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Dialog = GameController::Dialog;

namespace {
// Length of one simulated frame, the unit in which the time bounds below are given.
constexpr double kFrame = TestWorld::kFrame;

Dialog Line(int index, const char* speaker, float time, const char* english,
            const char* persian = "") {
    // The Persian text comes before the English one in Dialog, the reverse of this helper's
    // arguments. It is shaped here, so FaText already holds the form that is displayed.
    return Dialog{index, platform::ShapeRtl(persian), english, time, speaker};
}

struct SubtitleTest : ::testing::Test {
    GameWorld world;
    GameController* controller = nullptr;
    platform::GameObject* container = nullptr;
    std::vector<double> endedAt;
    std::vector<std::string> shown;
    // Declared last, so these are destroyed first: the callbacks are gone before the vectors they
    // write to and the world that raises the events.
    std::vector<platform::Subscription> subscriptions;

    void SetUp() override {
        world.Frames(1);
        controller = &world.controller();
        container = &controller->transform().FindDeep("SubtitleContainer")->gameObject();
        // Records game time, which stands still during a pause, and not a count of frames.
        subscriptions.push_back(controller->OnAllSubtitlesEnded.Subscribe(
            [this] { endedAt.push_back(world.engine->time().time()); }));
        subscriptions.push_back(controller->SubtitleShown.Subscribe(
            [this](const Dialog& line, const std::string& text) {
                shown.push_back(line.characterSerial + ": " + text);
            }));
    }
    double Now() const { return world.engine->time().time(); }
    // Looks below the subtitle container only and dereferences the result, so the name has to be
    // one of its children.
    platform::GameObject& Child(const char* name) const {
        return container->transform().Find(name)->gameObject();
    }
    std::string TextOf(const char* child) const {
        return Child(child).GetComponent<platform::UIText>()->text;
    }
    std::string PortraitOf(const char* child) const {
        return Child(child).GetComponent<platform::UIImage>()->sprite;
    }
    // Runs frames until `count` lines have been shown; returns the time of the last one.
    double RunUntilShown(std::size_t count) {
        // The guard ends the loop after 10,000 frames, about 167 seconds, so a line that never
        // comes makes the checks fail instead of hanging the run.
        for (int guard = 0; shown.size() < count && guard < 10'000; ++guard) {
            world.Frames(1);
        }
        return Now();
    }
    void RunUntilEnded() {
        // Returns at once if an end was already noted, so a test that waits for a second end must
        // clear `endedAt` first.
        for (int guard = 0; endedAt.empty() && guard < 10'000; ++guard) {
            world.Frames(1);
        }
    }
};
} // namespace

TEST_F(SubtitleTest, TwoLinesOfFourAndFiveSecondsFollowEachOtherAndEndOnceNineSecondsLater) {
    const double requested = Now();
    controller->ShowSubTitle(true, {Line(0, "ELG", 4, "Where am I?"), Line(1, "MG", 5, "Hush.")});
    // The request alone opens nothing; the box appears with the first line.
    EXPECT_FALSE(controller->IsDialogBoxOpen());
    const double first = RunUntilShown(1);
    EXPECT_NEAR(first - requested, kFrame, 1e-9); // at the end of the next frame
    EXPECT_TRUE(controller->IsDialogBoxOpen());
    EXPECT_EQ(TextOf("Subtitle_EN"), "Where am I?");
    const double second = RunUntilShown(2);
    // A wait ends on the first frame at or after its time (sums of 1/60 s may be a hair short).
    EXPECT_GE(second - first, 4 - 1e-9);
    EXPECT_LT(second - first, 4 + 2 * kFrame);
    EXPECT_EQ(TextOf("Subtitle_EN"), "Hush.");
    EXPECT_TRUE(controller->IsDialogBoxOpen()); // no gap between the lines
    RunUntilEnded();
    // The end is due after one frame of start plus 4 + 5 seconds of lines. Two more frames are
    // allowed for waits that finish on the next frame boundary.
    EXPECT_GE(endedAt.front() - requested, 9 + kFrame - 1e-9);
    EXPECT_LT(endedAt.front() - requested, 9 + 3 * kFrame);
    EXPECT_FALSE(controller->IsDialogBoxOpen());
    // Two more seconds would expose a second end event.
    world.RunSeconds(2);
    EXPECT_EQ(endedAt.size(), 1u);
    EXPECT_EQ(shown, (std::vector<std::string>{"ELG: Where am I?", "MG: Hush."}));
}

TEST_F(SubtitleTest, ANonSkippableSequenceSurvivesHideSubTitle) {
    controller->ShowSubTitle(false, {Line(0, "EL", 3, "Wait...")});
    // Hiding is tried twice, before the first line is up and again while it shows. Both must be
    // ignored.
    controller->HideSubTitle();
    world.Frames(1);
    controller->HideSubTitle();
    // Two of the line's three seconds, so it must still be there.
    world.RunSeconds(2);
    EXPECT_TRUE(controller->IsDialogBoxOpen());
    EXPECT_EQ(TextOf("Subtitle_EN"), "Wait...");
    RunUntilEnded();
    EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(SubtitleTest, ASkippableSequenceReplacesTheOneInProgressWithoutItsEndEvent) {
    controller->ShowSubTitle(true, {Line(0, "MG", 4, "Old one"), Line(1, "MG", 4, "Old two")});
    world.RunSeconds(1);
    controller->ShowSubTitle(true, {Line(0, "ELG", 2, "New")});
    EXPECT_FALSE(controller->IsDialogBoxOpen()); // the old line is removed at once
    EXPECT_EQ(TextOf("Subtitle_EN"), "");
    world.Frames(1);
    EXPECT_EQ(TextOf("Subtitle_EN"), "New");
    // Ten seconds cover the new line and anything left of the old sequence. A single end and no
    // "Old two" show that the old one was dropped silently.
    world.RunSeconds(10);
    EXPECT_EQ(endedAt.size(), 1u);
    EXPECT_EQ(shown, (std::vector<std::string>{"MG: Old one", "ELG: New"}));
}

TEST_F(SubtitleTest, ANonSkippableReplacementLeavesTheOldLineUpUntilTheFrameEnds) {
    controller->ShowSubTitle(true, {Line(0, "MG", 4, "Old")});
    world.RunSeconds(1);
    controller->ShowSubTitle(false, {Line(0, "EL", 2, "New")});
    // Unlike a skippable replacement, this one does not clear the box at once: the old text stays
    // until the new line takes over.
    EXPECT_TRUE(controller->IsDialogBoxOpen());
    EXPECT_EQ(TextOf("Subtitle_EN"), "Old");
    world.Frames(1);
    EXPECT_EQ(TextOf("Subtitle_EN"), "New");
}

// The replacement is asked for in the frames around the one in which the old line's wait ends
// (that frame's routine step runs after the request).
TEST_F(SubtitleTest, AOneLineNonSkippableReplacementAsTheOldLineEndsShowsItsLineForItsTime) {
    constexpr float kOldTime = 1;
    constexpr float kNewTime = 2;
    // 1 / (1/60) is 60, but the division may land just below it; adding 0.5 before the cast keeps
    // it from becoming 59.
    const int framesToOldEnd = static_cast<int>(kOldTime / kFrame + 0.5);
    // Offset 0 runs 59 frames, so the request comes just before the frame in which the old wait
    // ends. The other offsets place it up to two frames earlier or later.
    for (int offset = -2; offset <= 2; ++offset) {
        SCOPED_TRACE(offset);
        // Clears what the previous offset left behind, so each pass starts without a sequence.
        controller->StopAllSubtitles();
        world.Frames(1);
        shown.clear();
        controller->ShowSubTitle(true, {Line(0, "MG", kOldTime, "Old")});
        RunUntilShown(1);
        world.Frames(framesToOldEnd - 1 + offset);
        controller->ShowSubTitle(false, {Line(0, "EL", kNewTime, "New")});
        // With a late offset the old sequence may already have raised its own end. Clearing after
        // the request leaves only the end of the new one to be counted.
        endedAt.clear();
        const double requested = Now();
        world.Frames(1);
        EXPECT_EQ(shown.back(), "EL: New");
        // Stops a little short of the new line's two seconds. The old sequence's ending must not
        // have closed the box or cut this line short.
        world.RunSeconds(kNewTime - 2 * kFrame);
        EXPECT_TRUE(controller->IsDialogBoxOpen());
        EXPECT_EQ(TextOf("Subtitle_EN"), "New");
        EXPECT_TRUE(endedAt.empty());
        RunUntilEnded();
        ASSERT_EQ(endedAt.size(), 1u);
        // Counted from the request: one frame until the line shows, then its full two seconds.
        EXPECT_GE(endedAt.front() - requested, kNewTime + kFrame - 1e-9);
        EXPECT_LT(endedAt.front() - requested, kNewTime + 3 * kFrame);
        EXPECT_FALSE(controller->IsDialogBoxOpen());
    }
}

TEST_F(SubtitleTest, SkippingTheLastLineRaisesTheEndOneFrameLater) {
    controller->ShowSubTitle(true, {Line(0, "MG", 5, "Deal?")});
    world.RunSeconds(1);
    controller->SkipCurrentSubtitle();
    // The first frame takes the line down and the second raises the event, so a listener finds the
    // box already closed.
    world.Frames(1);
    EXPECT_FALSE(controller->IsDialogBoxOpen());
    EXPECT_TRUE(endedAt.empty());
    world.Frames(1);
    EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(SubtitleTest, SkippingALineShowsTheNextOneAFrameLater) {
    controller->ShowSubTitle(true, {Line(0, "MG", 5, "One"), Line(1, "MG", 5, "Two")});
    world.RunSeconds(1);
    controller->SkipCurrentSubtitle();
    // One frame removes the skipped line, the next one shows its successor.
    world.Frames(2);
    EXPECT_EQ(TextOf("Subtitle_EN"), "Two");
}

TEST_F(SubtitleTest, EachLanguageShowsOnlyItsOwnBoxWithItsTextAndPortrait) {
    const struct {
        const char* language;
        const char* textChild;
        const char* iconChild;
        const char* hiddenText;
        const char* hiddenIcon;
    } cases[] = {{"EN", "Subtitle_EN", "SpeakerIcon_EN", "Subtitle", "SpeakerIcon"},
                 {"FA", "Subtitle", "SpeakerIcon", "Subtitle_EN", "SpeakerIcon_EN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        controller->Language = c.language;
        for (const char* name : {"Subtitle_EN", "SpeakerIcon_EN", "Subtitle", "SpeakerIcon"}) {
            // All four children are switched on first, so the hidden pair must have been switched
            // off by showing the line.
            Child(name).SetActive(true);
        }
        const Dialog line = Line(5, "MG", 3, "Deal?", "موافقی؟");
        controller->ShowSubTitle(true, {line});
        world.Frames(1);
        // The std::string makes this a comparison of contents; two character pointers would
        // compare addresses.
        const std::string expected = c.language == std::string("EN") ? line.EnText : line.FaText;
        EXPECT_EQ(TextOf(c.textChild), expected);
        EXPECT_EQ(PortraitOf(c.iconChild), "Portrait_MG");
        EXPECT_TRUE(Child(c.textChild).activeSelf());
        EXPECT_TRUE(Child(c.iconChild).activeSelf());
        EXPECT_FALSE(Child(c.hiddenText).activeSelf());
        EXPECT_FALSE(Child(c.hiddenIcon).activeSelf());
        // Ends the line so that the next language starts with an empty box.
        controller->StopAllSubtitles();
    }
    // The event carries the text in the language being shown, here the shaped Persian one.
    EXPECT_EQ(shown.back(), "MG: " + platform::ShapeRtl("موافقی؟"));
    // Shaping has to alter this text, or the check above could not tell the shaped form from the
    // raw one.
    EXPECT_NE(platform::ShapeRtl("موافقی؟"), "موافقی؟");
}

TEST_F(SubtitleTest, AnUnknownSpeakerEmptiesThePortraitAndNoSpeakerKeepsIt) {
    controller->ShowSubTitle(
        true, {Line(0, "MG", 1, "a"), Line(1, "", 1, "b"), Line(2, "Nobody", 1, "c")});
    // The second line names no speaker and keeps the portrait of the first. The third names one
    // that is not known, which empties it.
    const std::vector<std::string> expected = {"Portrait_MG", "Portrait_MG", ""};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        RunUntilShown(i + 1);
        EXPECT_EQ(PortraitOf("SpeakerIcon_EN"), expected[i]) << "line " << i;
    }
}

// With no lines there is nothing to wait for, so the end comes after one frame and the box never
// opens.
TEST_F(SubtitleTest, AnEmptySequenceEndsAtTheEndOfTheFrameAndShowsNothing) {
    controller->ShowSubTitle(true, {});
    world.Frames(1);
    EXPECT_EQ(endedAt.size(), 1u);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(controller->IsDialogBoxOpen());
}

TEST_F(SubtitleTest, StopAllSubtitlesEndsEvenANonSkippableSequenceWithoutItsEndEvent) {
    controller->ShowSubTitle(false, {Line(0, "EL", 2, "Wait...")});
    world.Frames(1);
    controller->StopAllSubtitles();
    EXPECT_FALSE(controller->IsDialogBoxOpen());
    // -1 stands for no current line.
    EXPECT_EQ(controller->Subtitles().currentSubTitleindex, -1);
    // Runs past the line's two seconds, where its end event would have come.
    world.RunSeconds(3);
    EXPECT_TRUE(endedAt.empty());
}

TEST_F(SubtitleTest, ALineStandsStillWhileTheGameIsPaused) {
    controller->ShowSubTitle(true, {Line(0, "EL", 1, "Paused")});
    world.Frames(1);
    world.engine->time().SetTimeScale(0);
    // Three times the line's length passes at time scale 0, and the line must still be up.
    world.RunSeconds(3);
    EXPECT_TRUE(controller->IsDialogBoxOpen());
    world.engine->time().SetTimeScale(1);
    RunUntilEnded();
    EXPECT_FALSE(controller->IsDialogBoxOpen());
}

TEST_F(SubtitleTest, ResumingFromThePauseMenuKeepsTheRestOfASkippableSequence) {
    controller->ShowSubTitle(true, {Line(0, "EL", 2, "One"), Line(1, "EL", 2, "Two")});
    // The button has to be shown before it can be tapped to open the menu.
    GameGlobalProperties::ShowSettingsButton();
    world.RunSeconds(1);
    TapUi(world, "SettingsButtonContainer/SettingsButton");
    // The first line has had about one of its two seconds when the pause begins, so it still has
    // time left when Resume is tapped.
    world.RunSeconds(1);
    TapUi(world, "Menus/MainMenu/MenuItems_EN/Resume_EN");
    EXPECT_TRUE(controller->IsDialogBoxOpen());
    RunUntilEnded();
    // Each line is shown once: resuming neither repeats the first nor drops the second.
    EXPECT_EQ(shown, (std::vector<std::string>{"EL: One", "EL: Two"}));
    EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(SubtitleTest, ASequenceShownFromTheEndEventPlaysInsteadOfBeingLost) {
    bool chained = false;
    subscriptions.push_back(controller->OnAllSubtitlesEnded.Subscribe([&] {
        // Only the first end starts another sequence; without the flag each end would start the
        // next one forever.
        if (!chained) {
            chained = true;
            controller->ShowSubTitle(true, {Line(0, "ELG", 1, "And then?")});
        }
    }));
    controller->ShowSubTitle(true, {Line(0, "MG", 1, "First")});
    // Covers both one-second lines and the frames between them.
    world.RunSeconds(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"MG: First", "ELG: And then?"}));
    // The chained sequence raises an end of its own, so two are counted.
    EXPECT_EQ(endedAt.size(), 2u);
}

// Covers the three ways to ask: by code, by position in the list and by the character object
// itself. Whatever cannot be found gives an empty name and no error.
TEST(CharacterRepository, FindsPortraitsByCodeIndexOrIdentityAndNothingOtherwise) {
    CharacterRepository repository;
    const auto el = std::make_shared<const Character>(Character{"EL", "Player", "Portrait_EL"});
    const auto mg = std::make_shared<const Character>(Character{"MG", "Ghost", "Portrait_MG"});
    // The null entry makes index 2 valid but without a character, which must give the same empty
    // result as -1 and 3.
    repository.characters = {el, mg, nullptr};
    // Same contents at another address. The lookup goes by identity, so this copy is not found
    // although the original is.
    const Character lookalike = *mg;
    EXPECT_EQ(repository.GetCharacterSprite("MG"), "Portrait_MG");
    // Codes are compared with case, so "mg" does not match "MG".
    EXPECT_EQ(repository.GetCharacterSprite("mg"), "");
    EXPECT_EQ(repository.GetCharacterSprite(""), "");
    EXPECT_EQ(repository.GetCharacterSprite(0), "Portrait_EL");
    for (int outside : {-1, 2, 3}) {
        EXPECT_EQ(repository.GetCharacterSprite(outside), "") << outside;
    }
    EXPECT_EQ(repository.GetCharacterSprite(*mg), "Portrait_MG");
    EXPECT_EQ(repository.GetCharacterSprite(lookalike), "");
}

TEST(CharacterRepository, TheSubtitleBoxKnowsTheEpisodesThreeSpeakers) {
    GameWorld world;
    const CharacterRepository* repository = GlobalProperties::CharacterRepository();
    // Stops here if there is no repository, since the loop dereferences it.
    ASSERT_NE(repository, nullptr);
    for (const char* serial : {"EL", "ELG", "MG"}) {
        // Each portrait is named after its speaker's code, for example "Portrait_ELG" for "ELG".
        EXPECT_EQ(repository->GetCharacterSprite(serial), std::string("Portrait_") + serial);
    }
}
